#pragma once
// The System Exclusive librarian: the sequence's SysEx messages listed, edited, sent, read
// from and written to .syx files, and handed to sequence files. It lives as long as the
// main window; its close only hides it. GUI thread.

#include <memory>
#include <string>

#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "views/SysExLibrary.hpp"

class HideOnCloseHandler;
class IConnection;
class IContainerColumn;
class IContainerControl;
class IMenuBar;
class IMultiCellCanvas;
class IPushButton;
class ISysExMessageObject;

class ISysExWindow : public IFrameWindow, public ISysExWindowPart {
  public:
    static constexpr unsigned long windowId = 15000;

    ISysExWindow(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* midi,
                 int screenWidth, const IRectangle& rect = defaultFramingSpec(),
                 const IFrameWindow::Style& style = defaultStyle(),
                 const char* title = defaultTitle());
    ~ISysExWindow() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    ISysExWindow& initializePart();
    IFrameWindow& frame() override { return *this; }

    // What the main window calls.
    void clearMessages() override;
    // The events for track 1 of a sequence file being written; the writer takes them out
    // again afterwards.
    ILinkedSequence<CEvent> storeToTrack(bool withDescriptions) const;
    void loadFromTrack(ILinkedSequence<CEvent>& sysExList) override;
    void sendAll() override;
    bool modified() const { return m_library.modified(); }
    // The main window's save question and save.
    bool isModified() const override { return modified(); }
    void markSaved() override { m_library.markSaved(); }
    bool messagesToSave(ILinkedSequence<CEvent>& messages, bool native) const override {
        messages = storeToTrack(native);
        return true;
    }

    // The buttons' and menu's actions.
    void transmitSelected();
    void editSelected();
    void deleteSelected();
    void addMessage();
    void openFile(const std::string& name);
    void saveFile(const std::string& name);
    // E~xit: hidden, and the owner gets the focus when this was the active window.
    void exitWindow();
    // A message's open action (Edit, double click, Enter): the modal editor.
    void openMessage(const ISysExMessageObject& object);

    const SysExLibrary& library() const { return m_library; }
    // Children, for tests.
    IContainerControl& messageList() const { return *m_list; }
    IPushButton& transmitButton() const { return *m_transmit; }
    IPushButton& editButton() const { return *m_edit; }
    IPushButton& deleteButton() const { return *m_delete; }
    IPushButton& addButton() const { return *m_add; }
    IPushButton& sendAllButton() const { return *m_sendAll; }
    IMenuBar& menuBar() const { return *m_menuBar; }

  private:
    class MenuHandler;

    void buildControls(unsigned long id, int screenWidth);
    void showMessages();
    long selectedIndex() const;
    void askOpen();
    void askSave();
    void showError(const std::string& text);

    IRealTimeMidi* m_midi;
    SysExLibrary m_library;
    std::unique_ptr<IMenuBar> m_menuBar;
    std::unique_ptr<IMultiCellCanvas> m_client;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_transmit, m_edit, m_delete, m_add, m_sendAll;
    std::unique_ptr<IContainerColumn> m_numberColumn, m_descriptionColumn, m_sizeColumn;
    std::unique_ptr<IContainerControl> m_list;
    std::unique_ptr<HideOnCloseHandler> m_closeHandler;
    std::unique_ptr<MenuHandler> m_menuHandler;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
