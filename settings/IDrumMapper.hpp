#pragma once
// The drum-map editor: the lists of DRUMS.INI, one list open at a time in a details view of
// instrument name, key and key name, edited in place; lists are added, saved, deleted,
// tried out note by note and made the rhythm editor's default. Modal. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IFrameWindow.hpp"
#include "settings/DrumMapModel.hpp"

class IConnection;
class IContainerColumn;
class IContainerControl;
class IContainerObject;
class IDrumObject;
class IEntryField;
class IHandler;
class IListBox;
class IMultiCellCanvas;
class IProfile;
class IPushButton;
class IRealTimeMidi;
class ISetCanvas;
class IStaticText;

class IDrumMapper : public IFrameWindow {
  public:
    static const IString readyId;  // "IDrumMapper::ready"
    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    // Opens DRUMS.INI (writing the default list into an empty one; IAccessError when it
    // cannot be read). The wrapper may be null (MIDI off): "~Trans" then sends nothing.
    IDrumMapper(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                int screenWidth, const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~IDrumMapper() override;

    IDrumMapper& initializePart();

    // The buttons.
    void newList();
    void editList();
    void deleteList();
    void setDefaultList();
    void saveList();
    void cancelList();
    void editRecord();
    void transmitKey();
    // The end of an in-place edit of a record: checks its key.
    void endKeyEdit(IContainerObject* record);

    settings::DrumMapModel::OpenState openState() const { return m_model.state(); }

    // For tests and pictures.
    IListBox& lists() const { return *m_lists; }
    IEntryField& nameField() const { return *m_name; }
    IContainerControl& container() const { return *m_container; }
    IContainerColumn& nameColumn() const { return *m_nameColumn; }
    IContainerColumn& keyColumn() const { return *m_keyColumn; }
    IWindow& editArea() const;
    IDrumObject* recordAt(unsigned long index) const;
    IPushButton& addButton() const { return *m_add; }
    IPushButton& editListButton() const { return *m_editList; }
    IPushButton& deleteButton() const { return *m_delete; }
    IPushButton& defaultButton() const { return *m_default; }
    IPushButton& saveButton() const { return *m_save; }
    IPushButton& cancelButton() const { return *m_cancel; }
    IPushButton& editRecordButton() const { return *m_editRecord; }
    IPushButton& transmitButton() const { return *m_transmit; }

  private:
    void buildControls(unsigned long id, bool compact);
    bool makeConnections();
    void showRecords(const std::vector<settings::DrumRecordStruct>& records);
    void closeList();
    IString selectedList() const;
    void message(const IString& text);
    bool ask(const IString& text);
    void writeFailed(const IString& reason);

    std::unique_ptr<IProfile> m_drums;
    IRealTimeMidi* m_wrapper;
    settings::DrumMapModel m_model;
    std::unique_ptr<IMultiCellCanvas> m_canvas, m_editArea;
    std::unique_ptr<IStaticText> m_listsText;
    std::unique_ptr<IListBox> m_lists;
    std::unique_ptr<ISetCanvas> m_listButtons, m_recordButtons;
    std::unique_ptr<IPushButton> m_add, m_editList, m_delete, m_default;
    std::unique_ptr<IEntryField> m_name;
    std::unique_ptr<IContainerControl> m_container;
    std::unique_ptr<IContainerColumn> m_nameColumn, m_keyColumn, m_keyNameColumn;
    std::unique_ptr<IPushButton> m_save, m_cancel, m_editRecord, m_transmit;
    std::unique_ptr<IHandler> m_editHandler;
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::vector<IWindow*> m_connected;
};

// Builds the editor (id 16200, "Drum Map") over the desktop, owned by `owner`, shows it
// modally and deletes it when it closes. A DRUMS.INI that cannot be read is named in an
// error message and no editor opens.
void showDrumMapper(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth);
