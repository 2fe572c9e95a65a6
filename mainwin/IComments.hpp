#pragma once
// The "Comments" window: the sequence's copyright statement and free comments. The texts
// themselves are the program-wide commentsText and copyrightText, which the file reader
// fills and the writer takes; the window shows them and writes the user's edits back,
// marking the sequence modified (the program's own setText does not). One instance for
// the run, made hidden at start-up; "~Ok" and the window manager's close hide it.
// GUI thread.

#include <memory>
#include <vector>

#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IEntryField;
class IFlyOverHelpHandler;
class IFlyText;
class IInfoArea;
class IMultiCellCanvas;
class IMultiLineEdit;
class IPushButton;
class ISetCanvas;
class IStaticText;
class IToolBar;
class IToolBarButton;

class IComments : public IFrameWindow, public ICommandHandler, public ISecondaryWindow {
  public:
    static const IString readyId;  // "IComments::ready"

    IComments(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rectangle,
              const IFrameWindow::Style& style, const char* title, int* modified);
    ~IComments() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IComments& initializePart();
    bool makeConnections();

    IString copyrightText() const;
    IString commentsText() const;
    // The program's own changes: they do not mark the sequence modified.
    void setCopyrightText(const IString& text);
    void setCommentsText(const IString& text);

    void cutText();
    void copyText();
    void pasteText();
    void clearText();

    IEntryField& copyrightField() const { return *m_copyright; }
    IMultiLineEdit& commentsField() const { return *m_comments; }
    IPushButton& okButton() const { return *m_ok; }
    IToolBarButton& toolButton(unsigned long id) const;

    // ISecondaryWindow.
    IFrameWindow& frame() override { return *this; }
    void sequenceReplaced() override;

  protected:
    bool systemCommand(ICommandEvent& event) override;

  private:
    void userEdited();

    int* m_modified;
    bool m_settingText = false;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_copyrightLabel;
    std::unique_ptr<IEntryField> m_copyright;
    std::unique_ptr<IMultiLineEdit> m_comments;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IToolBar> m_toolBar;
    std::vector<std::unique_ptr<IToolBarButton>> m_tools;
    std::unique_ptr<IInfoArea> m_infoArea;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOverHelp;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};

// Puts the window's factory into the main window's table (once).
void registerCommentsWindow();
