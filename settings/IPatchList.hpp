#pragma once
// The patch-list editor: a list's title, its numbered lines "n - name" and a field for the
// name to add or to put in place of the selected line; Save writes the list to
// PATCHES.INI (one write) and ends the modal loop with 1, Cancel with 0. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IFrameWindow.hpp"
#include "settings/PatchLists.hpp"

class IConnection;
class IEntryField;
class IListBox;
class IMultiCellCanvas;
class IProfile;
class IPushButton;
class IStaticText;

class IPatchList : public IFrameWindow {
  public:
    static const IString readyId;  // "IPatchList::ready"
    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    // Reads the list named `listName` (empty for a new list) from PATCHES.INI.
    IPatchList(unsigned long id, IWindow* parent, IWindow* owner, const IString& listName,
               int screenWidth, const IRectangle& rect = defaultFramingSpec(),
               const IFrameWindow::Style& style = defaultStyle(),
               const char* title = defaultTitle());
    ~IPatchList() override;

    IPatchList& initializePart();

    void addPatch();
    void replacePatch();
    void selectPatch();
    void savePatchList();

    // The title the list was saved under (after result 1).
    const IString& savedTitle() const { return m_savedTitle; }

    // For tests and pictures.
    IEntryField& titleField() const { return *m_title; }
    IEntryField& patchField() const { return *m_patch; }
    IListBox& lines() const { return *m_lines; }
    IPushButton& addButton() const { return *m_add; }
    IPushButton& editButton() const { return *m_edit; }
    IPushButton& saveButton() const { return *m_save; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    bool makeConnections();
    void showLines();
    void message(const IString& text);

    std::unique_ptr<IProfile> m_patches;
    std::unique_ptr<settings::PatchListModel> m_model;
    bool m_selecting = false;
    IString m_savedTitle;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_titleText, m_patchText;
    std::unique_ptr<IEntryField> m_title, m_patch;
    std::unique_ptr<IListBox> m_lines;
    std::unique_ptr<IPushButton> m_add, m_edit, m_save, m_cancel;
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::vector<IWindow*> m_connected;
};
