/*
 * Shows page windows as the tabs of a QTabWidget, with pages counted from 0. Each page's IWindow
 * pointer is stored as a property on its widget, so the tab widget itself is the list of pages and
 * no second one has to be kept in step. A change of the current tab notifies observers with the
 * new index.
 */
#include "platform/ui/INotebook.hpp"

#include <QTabWidget>

#include "platform/ui/qt/ControlSupport.hpp"
#include "platform/ui/qt/MnemonicText.hpp"

const IString INotebook::pageSelectId = "INotebook::pageSelect";

namespace {

QTabWidget* tabs(const IWindow* w) {
    return kestrune::ui::widgetOf<QTabWidget>(w);
}

// The page window of each tab, kept beside the widget as a property.
const char* const pageProperty = "kestrune-page-window";

}  // namespace

INotebook::INotebook(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IWindow(id, parent, owner) {
    auto* book = new QTabWidget(kestrune::ui::WindowCore::parentWidgetOf(parent));
    book->setTabPosition(QTabWidget::North);
    book->setDocumentMode(false);
    core().attachWidget(book);
    QObject::connect(book, &QTabWidget::currentChanged, [this](int index) {
        // Qt reports -1 when no tab is left; that is not passed on as a page.
        if (index >= 0) notifyObservers(pageSelectId, unsigned(index));
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(book);
}

INotebook::~INotebook() = default;

unsigned long INotebook::addLastPage(const PageSettings& settings, IWindow* page) {
    QTabWidget* book = tabs(this);
    QWidget* w = page ? page->core().widget() : nullptr;
    if (!book || !w) return pageCount();
    // Set before addTab: adding the first tab makes it current and notifies observers at once, and
    // they may ask pageWindow for it. The notebook keeps a plain pointer and does not own the
    // window through it.
    w->setProperty(pageProperty, QVariant::fromValue(static_cast<void*>(page)));
    return unsigned(book->addTab(w, kestrune::ui::mnemonicText(settings.tabText())));
}

unsigned long INotebook::pageCount() const {
    QTabWidget* book = tabs(this);
    return book ? unsigned(book->count()) : 0;
}

IWindow* INotebook::pageWindow(unsigned long index) const {
    QTabWidget* book = tabs(this);
    if (!book || index >= pageCount()) return nullptr;
    // The pointer was stored as void* from an IWindow*, so it must be cast back to exactly that
    // type.
    return static_cast<IWindow*>(book->widget(int(index))->property(pageProperty).value<void*>());
}

IString INotebook::tabText(unsigned long index) const {
    QTabWidget* book = tabs(this);
    if (!book || index >= pageCount()) return IString();
    return kestrune::ui::fromMnemonicText(book->tabText(int(index)));
}

INotebook& INotebook::turnToPage(unsigned long index) {
    postToGui([this, index] {
        QTabWidget* book = tabs(this);
        // The index is checked when the lambda runs, against the pages present then.
        if (book && index < pageCount()) book->setCurrentIndex(int(index));
    });
    return *this;
}

long INotebook::topPage() const {
    QTabWidget* book = tabs(this);
    // Also -1 while the notebook has no pages, as Qt's currentIndex gives that itself.
    return book ? book->currentIndex() : -1;
}
