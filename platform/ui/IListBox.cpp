/*
 * Shows rows in a QListView fed by a ListBoxModel, which holds the box's own lines or reads a row
 * source. Changes to lines, selection and colours are posted to the GUI thread, so their index
 * checks run there and not in the caller. Painting and measuring go through the delegate, which
 * offers the row to the box's handlers as an event and falls back to Qt's drawing or to the
 * default size. Selection and activation signals become control events first and observer
 * notifications after that.
 */
#include "platform/ui/IListBox.hpp"

#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "platform/ui/IListBoxDrawItemHandler.hpp"
#include "platform/ui/ISelectHandler.hpp"
#include "platform/ui/qt/ControlSupport.hpp"
#include "platform/ui/qt/ListBoxModel.hpp"
#include "platform/ui/qt/PainterState.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

using kestrune::ui::ListBoxModel;
using kestrune::ui::toQColor;
using kestrune::ui::toQString;

const IString IListBox::selectId = "IListBox::select";
const IString IListBox::enterId = "IListBox::enter";
// Each style is a single bit, so they can be or-ed and tested with has(): visible | multipleSelect
// is 0x0003.
const IListBox::Style IListBox::visible(0x0001);
const IListBox::Style IListBox::multipleSelect(0x0002);
const IListBox::Style IListBox::extendedSelect(0x0004);
const IListBox::Style IListBox::horizontalScroll(0x0008);

namespace {

QListView* view(const IWindow* w) {
    return kestrune::ui::widgetOf<QListView>(w);
}

// Hands each row to the box's draw handlers; the rows they leave are drawn as plain text.
class ListBoxDelegate : public QStyledItemDelegate {
  public:
    ListBoxDelegate(IListBox& box, QObject* parent) : QStyledItemDelegate(parent), m_box(box) {}
    // Above 0 it is the height of the rows; 0 lets sizeHint ask the handlers.
    int fixedHeight = 0;

    // Builds a graphic context for the row with the colours its selection state calls for, then
    // dispatches a draw event. The row's rectangle is given in the viewport's bottom-left
    // coordinates.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QWidget* viewport = view(&m_box)->viewport();
        bool selected = option.state & QStyle::State_Selected;
        // Saved before the context is made, since its constructor already sets the painter's font
        // and handlers may change pen and brush.
        painter->save();
        kestrune::ui::PainterState state{
            *painter,
            viewport->height(),
            selected ? m_box.highlightForegroundColor() : m_box.foregroundColor(),
            selected ? m_box.highlightBackgroundColor() : m_box.backgroundColor(),
            IGraphicContext::solid,
            m_box.font()};
        IGraphicContext context(state);
        IListBoxDrawItemEvent event(&m_box, unsigned(index.row()),
                                    kestrune::ui::fromQtRect(option.rect, viewport->height()),
                                    selected, context);
        bool drawn = m_box.core().dispatch(event);
        // Restored before the default drawing, so that Qt's painting of the row starts from the
        // painter's original settings.
        painter->restore();
        if (!drawn) QStyledItemDelegate::paint(painter, option, index);
    }

    // A fixed height wins and no event is sent. Otherwise the event starts with the font's line
    // height and the plain width, which stand if no handler changes them.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize plain = QStyledItemDelegate::sizeHint(option, index);
        if (fixedHeight > 0) return QSize(plain.width(), fixedHeight);
        IListBoxMeasureItemEvent event(&m_box, option.fontMetrics.height(), plain.width());
        m_box.core().dispatch(event);
        // A handler's height of 0 or less is raised to 1, so that a row never vanishes.
        return QSize(event.itemWidth(), std::max(1, event.itemHeight()));
    }

  private:
    IListBox& m_box;
};

// The cast holds because the constructor installs a ListBoxDelegate on the view.
ListBoxDelegate* delegateOf(const IWindow* w) {
    QListView* v = view(w);
    return v ? static_cast<ListBoxDelegate*>(v->itemDelegate()) : nullptr;
}

void applyHighlight(QListView* v, const IColor& foreground, const IColor& background) {
    QPalette palette = v->palette();
    // The inactive group is set too, so that selected rows keep these colours when the window
    // loses the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, toQColor(background));
        palette.setColor(group, QPalette::HighlightedText, toQColor(foreground));
    }
    v->setPalette(palette);
}

}  // namespace

// The unchecked cast relies on the event having been created with a list box as its window, as the
// delegate does.
IListBox& IListBoxMeasureItemEvent::listBox() const {
    return *static_cast<IListBox*>(window());
}
IListBox& IListBoxDrawItemEvent::listBox() const {
    return *static_cast<IListBox*>(window());
}

// Sorts the two list box events to their virtual methods; another kind of event answers false and
// so goes on to the next handler.
bool IListBoxDrawItemHandler::dispatchHandlerEvent(IEvent& event) {
    if (auto* draw = dynamic_cast<IListBoxDrawItemEvent*>(&event)) return drawItem(*draw);
    if (auto* measure = dynamic_cast<IListBoxMeasureItemEvent*>(&event))
        return measureItem(*measure);
    return false;
}

IListBox::IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const Style& style)
    : IWindow(id, parent, owner), m_model(std::make_unique<ListBoxModel>()) {
    auto* list = new QListView(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // One height for every row: the view never measures rows one by one.
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // When both selection styles are given, multipleSelect wins; with neither, one row at most can
    // be selected.
    list->setSelectionMode(style.has(multipleSelect)   ? QAbstractItemView::MultiSelection
                           : style.has(extendedSelect) ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
    if (!style.has(horizontalScroll)) list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is the delegate's parent and deletes it.
    list->setItemDelegate(new ListBoxDelegate(*this, list));
    // setModel gives the view a new selection model, so the connection to selectionModel() below
    // has to come after it.
    list->setModel(m_model.get());
    core().attachWidget(list);
    // Takes over the style's colours, so that setting one highlight colour later leaves the other
    // as it was.
    m_highlightForeground =
        kestrune::ui::fromQColor(list->palette().color(QPalette::HighlightedText));
    m_highlightBackground = kestrune::ui::fromQColor(list->palette().color(QPalette::Highlight));
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
        // Observers hear of the change only when sendControlEvent answers true.
        if (kestrune::ui::sendControlEvent(*this, ISelectHandler::selectEventId))
            notifyObservers(selectId);
    });
    QObject::connect(list, &QListView::activated, [this](const QModelIndex& index) {
        if (kestrune::ui::sendControlEvent(*this, ISelectHandler::enterEventId, index.row()))
            notifyObservers(enterId, index.row());
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(list, style.has(visible));
}

IListBox::~IListBox() {
    // m_model is destroyed before the IWindow base, so the view has to let go of it here.
    if (QListView* v = view(this)) v->setModel(nullptr);
}

IListBox& IListBox::addAsLast(const IString& text) {
    // The row count is read when the posted call runs, so the line still goes to the end if others
    // were added in the meantime.
    postToGui([this, text] { model().insertLine(model().rowCount(), toQString(text)); });
    return *this;
}

IListBox& IListBox::add(unsigned long index, const IString& text) {
    postToGui([this, index, text] { model().insertLine(int(index), toQString(text)); });
    return *this;
}

IListBox& IListBox::setItemText(unsigned long index, const IString& text) {
    postToGui([this, index, text] { model().setLine(int(index), toQString(text)); });
    return *this;
}

IListBox& IListBox::remove(unsigned long index) {
    postToGui([this, index] { model().removeLine(int(index)); });
    return *this;
}

IListBox& IListBox::removeAll() {
    postToGui([this] { model().removeAllLines(); });
    return *this;
}

// Goes straight to the model without postToGui, as do the three change notices below, so the
// caller must already be on the GUI thread.
IListBox& IListBox::setRowSource(IListBoxRowSource* source) {
    model().setSource(source);
    return *this;
}

IListBoxRowSource* IListBox::rowSource() const {
    return model().source();
}

IListBox& IListBox::rowsChanged() {
    model().sourceReset();
    return *this;
}

IListBox& IListBox::rowsInserted(unsigned long first, unsigned long count) {
    model().sourceInserted(int(first), int(count));
    return *this;
}

IListBox& IListBox::rowsRemoved(unsigned long first, unsigned long count) {
    model().sourceRemoved(int(first), int(count));
    return *this;
}

unsigned long IListBox::count() const {
    return unsigned(model().rowCount());
}

IString IListBox::itemText(unsigned long index) const {
    if (index >= count()) return IString();
    // Reads the display role, the same text that the default drawing shows.
    return kestrune::ui::fromQString(
        model().data(model().index(int(index)), Qt::DisplayRole).toString());
}

IListBox& IListBox::select(unsigned long index, bool on) {
    postToGui([this, index, on] {
        QListView* v = view(this);
        // Checked when the posted call runs, because rows may have gone since select was called.
        if (!v || index >= count()) return;
        QModelIndex row = model().index(int(index));
        auto flags = on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        // The selection model does not enforce the view's mode: with row 2 selected, a plain
        // Select of row 5 would leave both selected.
        if (on && v->selectionMode() == QAbstractItemView::SingleSelection)
            flags = QItemSelectionModel::ClearAndSelect;
        // Also makes the row the current one, even when it is being deselected.
        v->selectionModel()->setCurrentIndex(row, flags);
    });
    return *this;
}

IListBox& IListBox::deselectAll() {
    postToGui([this] {
        if (QListView* v = view(this)) v->selectionModel()->clearSelection();
    });
    return *this;
}

long IListBox::selection() const {
    std::vector<unsigned long> rows = selectedIndexes();
    // The indexes come sorted, so the front one is the topmost selected row.
    return rows.empty() ? notFound : long(rows.front());
}

bool IListBox::isSelected(unsigned long index) const {
    QListView* v = view(this);
    return v && index < count() && v->selectionModel()->isRowSelected(int(index), {});
}

std::vector<unsigned long> IListBox::selectedIndexes() const {
    std::vector<unsigned long> rows;
    QListView* v = view(this);
    if (!v) return rows;
    // Walks the selection's ranges, never the rows that are not selected.
    for (const QItemSelectionRange& range : v->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(unsigned(r));
    // Ranges need not come in row order: 7 to 8 followed by 2 gives 7, 8, 2, and sorting makes it
    // 2, 7, 8.
    std::sort(rows.begin(), rows.end());
    return rows;
}

IListBox& IListBox::setTop(unsigned long index) {
    postToGui([this, index] {
        QListView* v = view(this);
        if (v && index < count())
            v->scrollTo(model().index(int(index)), QAbstractItemView::PositionAtTop);
    });
    return *this;
}

long IListBox::top() const {
    QListView* v = view(this);
    if (!v) return notFound;
    // Probes a point just inside the viewport's top left corner; where no row lies there, as in an
    // empty box, the answer is notFound.
    QModelIndex first = v->indexAt(QPoint(1, 1));
    return first.isValid() ? first.row() : notFound;
}

IListBox& IListBox::setItemHeight(int height) {
    if (ListBoxDelegate* d = delegateOf(this)) {
        d->fixedHeight = height;
        // With uniform sizes the view keeps the height it measured once, so a new layout is needed
        // for the change to show.
        view(this)->doItemsLayout();
    }
    return *this;
}

int IListBox::itemHeight() const {
    QListView* v = view(this);
    // With no row to measure, answers the height that was set, or 0 if none was.
    if (!v || count() == 0) return delegateOf(this) ? delegateOf(this)->fixedHeight : 0;
    // Row 0 stands for all rows, since they share one height; the view asks the delegate's
    // sizeHint for it.
    return v->sizeHintForRow(0);
}

IListBox& IListBox::setHighlightForegroundColor(const IColor& color) {
    postToGui([this, color] {
        // Stored inside the posted call, so the field changes on the GUI thread, where the
        // delegate reads it while painting. The palette is updated as well for rows that Qt draws
        // itself.
        m_highlightForeground = color;
        if (QListView* v = view(this))
            applyHighlight(v, m_highlightForeground, m_highlightBackground);
    });
    return *this;
}

IListBox& IListBox::setHighlightBackgroundColor(const IColor& color) {
    postToGui([this, color] {
        m_highlightBackground = color;
        if (QListView* v = view(this))
            applyHighlight(v, m_highlightForeground, m_highlightBackground);
    });
    return *this;
}
