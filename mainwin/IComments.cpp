/*
 * Builds the comments window and keeps its two text fields in step with two program-wide strings.
 * A change notice from a field copies the field into its global and then reports an edit. The
 * setters and sequenceReplaced() carry text the other way under m_settingText, which keeps such
 * notices from counting as edits. The constructor only creates and lays out the parts, so
 * initializePart() has to follow it to connect them and load the current texts.
 */
#include "mainwin/IComments.hpp"

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "resources/CommentsIds.hpp"
#include "resources/MainWindowIds.hpp"
#include "sequence/SequenceGlobals.hpp"

const IString IComments::readyId = "IComments::ready";

namespace {

constexpr unsigned long kCommentsCanvasId = 32776;
// This is also the order of the buttons on the tool bar, and toolButton() falls back to the first
// entry.
constexpr unsigned long kCommentsTools[] = {kCommentsCutButton, kCommentsCopyButton,
                                            kCommentsPasteButton, kCommentsClearButton};
constexpr int kCopyrightLimit = 100;

}  // namespace

const char* IComments::defaultTitle() {
    return "Comments";
}

IFrameWindow::Style IComments::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::sizingBorder;
}

// The vertical position follows the screen height while the size stays fixed: a height of 1080
// gives 1080 - 420 = 660, and 768 gives 348.
IRectangle IComments::defaultFramingSpec() {
    const int top = IApplication::current().screenSize().height() - 420;
    return IRectangle(IPoint(141, top), ISize(415, 383));
}

// Parents are created before their children, which take their pointers. The window does not own
// the modified flag, so the flag must outlive it; with a null pointer, edits are simply not
// reported.
IComments::IComments(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rectangle,
                     const IFrameWindow::Style& style, const char* title, int* modified)
    : IFrameWindow(id, parent, owner, rectangle, style, title), m_modified(modified) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kCommentsCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_copyrightLabel =
        std::make_unique<IStaticText>(kCommentsLabelId, m_canvas.get(), m_canvas.get());
    m_copyrightLabel->setText("Copyright");
    m_copyright =
        std::make_unique<IEntryField>(kCommentsCopyrightId, m_canvas.get(), m_canvas.get());
    m_copyright->setLimit(kCopyrightLimit);
    m_copyright->setMinimumSize(ISize(314, 19));
    m_comments = std::make_unique<IMultiLineEdit>(kCommentsTextId, m_canvas.get(), m_canvas.get());
    m_comments->setMinimumSize(ISize(385, 200));
    m_buttons = std::make_unique<ISetCanvas>(kCommentsSetCanvasId, m_canvas.get(), m_canvas.get());
    m_buttons->setFont(IFont("WarpSans Bold", 9));
    m_buttons->setMinimumSize(ISize(196, 37));
    m_ok = std::make_unique<IPushButton>(kCommentsOkId, m_buttons.get(), m_buttons.get());
    m_ok->setText("~Ok");
    m_ok->setMinimumSize(ISize(184, 27));
    m_canvas->addToCell(m_copyrightLabel.get(), 2, 2);
    m_canvas->addToCell(m_copyright.get(), 4, 2, 24);
    m_canvas->addToCell(m_comments.get(), 2, 4, 26, 9);
    m_canvas->addToCell(m_buttons.get(), 2, 14, 8, 2);
    m_toolBar = std::make_unique<IToolBar>(kCommentsToolBarId, this);
    m_toolBar->setText("Comments Editing Controls");
    for (unsigned long tool : kCommentsTools) {
        m_tools.push_back(std::make_unique<IToolBarButton>(tool, m_toolBar.get(), this));
        m_toolBar->addAsLast(m_tools.back().get());
    }
    m_infoArea = std::make_unique<IInfoArea>(this, kCommentsInfoAreaId);
    m_infoArea->setFont(IFont("Arial", 8));
    m_flyText = std::make_unique<IFlyText>(kFlyTextId, this);
    ICommandHandler::handleEventsFor(this);
    setClient(m_canvas.get());
}

IComments::~IComments() {
    ICommandHandler::stopHandlingEventsFor(this);
    // The actions capture this and read the fields, so the connections are dropped while the
    // fields still stand.
    m_connections.clear();
}

// Call this once: a second call would add a second set of connections, and each click would run
// its action twice. readyId goes out last, when the fields already hold the current texts.
IComments& IComments::initializePart() {
    makeConnections();
    sequenceReplaced();
    notifyObservers(readyId);
    return *this;
}

bool IComments::makeConnections() {
    // The fly-over help gets the information area for the long texts here.
    m_flyOverHelp = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), m_infoArea.get(),
                                                          kFlyOverDelayMs, kFlyOverDelayMs);
    m_flyOverHelp->setFlyTextStringTableOffset(kShortTextOffset)
        .setLongStringTableOffset(kLongTextOffset)
        .setDefaultText("");
    m_flyOverHelp->handleEventsFor(this);
    auto connect = [this](IWindow& source, const IString& id, std::function<void()> action) {
        auto connection = std::make_unique<IConnection>(id, std::move(action));
        connection->handleNotificationsFor(source);
        m_connections.push_back(std::move(connection));
    };
    connect(*m_ok, IButton::buttonClickId, [this] { hide(); });
    connect(toolButton(kCommentsCutButton), IButton::buttonClickId, [this] { cutText(); });
    connect(toolButton(kCommentsCopyButton), IButton::buttonClickId, [this] { copyText(); });
    connect(toolButton(kCommentsPasteButton), IButton::buttonClickId, [this] { pasteText(); });
    connect(toolButton(kCommentsClearButton), IButton::buttonClickId, [this] { clearText(); });
    // The global is updated on every notice, including one caused by the program's own setText();
    // only userEdited() tells the two apart.
    connect(*m_copyright, IEntryField::textChangedId, [this] {
        ::copyrightText = m_copyright->text();
        userEdited();
    });
    connect(*m_comments, IMultiLineEdit::textChangedId, [this] {
        ::commentsText = m_comments->text();
        userEdited();
    });
    return true;
}

void IComments::userEdited() {
    if (!m_settingText && m_modified) *m_modified = 1;
}

// An id that is not on the bar yields the Cut button instead of an error, so callers should pass
// one of the ids in kCommentsTools.
IToolBarButton& IComments::toolButton(unsigned long id) const {
    for (const auto& tool : m_tools)
        if (tool->id() == id) return *tool;
    return *m_tools.front();
}

IString IComments::copyrightText() const {
    return m_copyright->text();
}

IString IComments::commentsText() const {
    return m_comments->text();
}

// The flag covers just the notices that arrive before setText() returns. The global is assigned
// after the field, so the caller's text replaces whatever such a notice has stored.
void IComments::setCopyrightText(const IString& text) {
    m_settingText = true;
    m_copyright->setText(text);
    ::copyrightText = text;
    m_settingText = false;
}

void IComments::setCommentsText(const IString& text) {
    m_settingText = true;
    m_comments->setText(text);
    ::commentsText = text;
    m_settingText = false;
}

void IComments::cutText() {
    m_comments->cut();
}

void IComments::copyText() {
    m_comments->copy();
}

void IComments::pasteText() {
    m_comments->paste();
}

void IComments::clearText() {
    m_comments->clear();
}

void IComments::sequenceReplaced() {
    // The setters take references, and a change notice writes to these same globals. Passing a
    // global directly would let the notice alter the argument while the setter is still using it,
    // hence the copies.
    const IString comments = ::commentsText;
    const IString copyright = ::copyrightText;
    setCommentsText(comments);
    setCopyrightText(copyright);
}

bool IComments::systemCommand(ICommandEvent& event) {
    // The window manager's close only hides the window; its texts stay.
    if (event.commandId() != ICommandHandler::closeCommandId) return false;
    hide();
    return true;
}

void registerCommentsWindow() {
    if (SecondaryWindowRegistry::isRegistered(SecondaryWindowKind::comments)) return;
    // The window is created only when the factory is called, and initializePart() runs before it
    // is handed over, so the caller receives it connected and filled.
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::comments, [](const SecondaryWindowContext& context) {
            auto window = std::make_unique<IComments>(
                kCommentsWindowId, IWindow::desktopWindow(), context.owner,
                IComments::defaultFramingSpec(), IComments::defaultStyle(),
                IComments::defaultTitle(), context.modified);
            window->initializePart();
            return std::unique_ptr<ISecondaryWindow>(std::move(window));
        });
}
