/*
 * Stores help pages by id and shows one at a time in a QTextBrowser inside the frame. A clicked
 * link comes back through anchorClicked to showPage, which looks up the page, fills the browser
 * and shows the window.
 */
#include "platform/ui/IHelpWindow.hpp"

#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

QTextBrowser* browserOf(const IWindow& frame) {
    return frame.core().widget()->findChild<QTextBrowser*>();
}

}  // namespace

IHelpWindow::IHelpWindow(unsigned long id, IFrameWindow* associated, const IString& title)
    : IFrameWindow(id, desktopWindow(), associated, IRectangle(), defaultStyle(), title),
      m_associated(associated) {
    auto* browser = new QTextBrowser(core().widget());
    // Keeps the browser from loading a clicked link itself; the handler below decides what
    // happens.
    browser->setOpenLinks(false);
    core().widget()->layout()->addWidget(browser);
    core().widget()->resize(520, 420);
    QObject::connect(browser, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
        QString page = url.toString();
        // "#12" opens page 12. Text that is not a number converts to 0 and opens nothing unless a
        // page 0 was added.
        if (page.startsWith('#')) showPage(page.mid(1).toULong());
    });
}

IHelpWindow::~IHelpWindow() = default;

IHelpWindow& IHelpWindow::addPage(unsigned long pageId, const IString& title, const IString& html) {
    m_pages[pageId] = Page{title, html};
    return *this;
}

bool IHelpWindow::showPage(unsigned long pageId) {
    auto found = m_pages.find(pageId);
    if (found == m_pages.end()) return false;
    m_current = pageId;
    QTextBrowser* browser = browserOf(*this);
    // The title is escaped as plain text, while the page body goes in as markup.
    browser->setHtml("<h2>" + kestrune::ui::toQString(found->second.title).toHtmlEscaped() +
                     "</h2>" + kestrune::ui::toQString(found->second.html));
    show();
    return true;
}

IString IHelpWindow::pageText(unsigned long pageId) const {
    auto found = m_pages.find(pageId);
    if (found == m_pages.end()) return IString();
    QTextDocument document;
    document.setHtml(kestrune::ui::toQString(found->second.html));
    return kestrune::ui::fromQString(document.toPlainText());
}
