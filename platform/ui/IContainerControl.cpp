/*
 * Keeps records and columns in a ContainerModel and shows them through one of two widgets chosen
 * at construction: a tree view with in-place editing or an icon view. Program calls go to the
 * model and to the attached widget; view() and icons() find by cast which of the two it is, the
 * other answering null. The tree's signals come back as selectId notifications or as events for
 * the handlers. A record's m_holders names the containers that show it and must change together
 * with the model, because it decides when a record is deleted. A column points to one container at
 * most and is not owned.
 */
#include "platform/ui/IContainerControl.hpp"

#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

#include "platform/ui/ICnrHandler.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/qt/ContainerModel.hpp"
#include "platform/ui/qt/ControlSupport.hpp"
#include "platform/ui/qt/IconView.hpp"
#include "platform/ui/qt/QtConvert.hpp"

using kestrune::ui::ContainerModel;
using kestrune::ui::IconView;

const IString IContainerControl::selectId = "IContainerControl::select";
// Each style is one bit, so styles combine with | and has() tests them one by one: iconView |
// multipleSelection gives 0x0028. The default, visible | singleSelection, is 0x0005.
const IContainerControl::Style IContainerControl::visible(0x0001);
const IContainerControl::Style IContainerControl::readOnly(0x0002);
const IContainerControl::Style IContainerControl::singleSelection(0x0004);
const IContainerControl::Style IContainerControl::multipleSelection(0x0008);
const IContainerControl::Style IContainerControl::extendedSelection(0x0010);
const IContainerControl::Style IContainerControl::iconView(0x0020);

namespace {

// The details view; it lets the stand-in start an edit and ask whether one is open.
class ContainerView : public QTreeView {
  public:
    using QTreeView::QTreeView;
    // Qt lets AllEditTriggers through whatever triggers the view has set, so this works even under
    // NoEditTriggers; the cell must still be editable by its model flags.
    bool startEdit(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }
    bool editing() const { return state() == EditingState; }
};

// Remembers which cell is being edited and whether its text was committed.
class EditDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Mutable because Qt's delegate hooks are const. Being persistent, the index follows its cell
    // when rows are inserted above it, and turns invalid when its row is removed.
    mutable QPersistentModelIndex edited;
    mutable bool committed = false;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        edited = index;
        committed = false;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Qt commits an accepted text before it closes the editor, while Escape closes it without
        // a commit. At closeEditor a flag still false therefore means the edit was cancelled.
        committed = true;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// None in icon view.
ContainerView* view(const IWindow* w) {
    return dynamic_cast<ContainerView*>(w->core().widget());
}

}  // namespace

IContainerObject::~IContainerObject() {
    // Walks a copy, since forgetObject erases the container from m_holders and would invalidate an
    // iterator over the list itself.
    for (IContainerControl* holder : std::vector<IContainerControl*>(m_holders))
        holder->forgetObject(this);
}

IContainerColumn::IContainerColumn(Reader reader, Writer writer)
    : m_reader(std::move(reader)), m_writer(std::move(writer)) {}

IContainerColumn::~IContainerColumn() {
    if (m_container) m_container->removeColumn(this);
}

IContainerColumn& IContainerColumn::setHeadingText(const IString& text) {
    m_heading = text;
    changed();
    return *this;
}
IContainerColumn& IContainerColumn::setDisplayWidth(int width) {
    m_width = width;
    changed();
    return *this;
}
IContainerColumn& IContainerColumn::setAlignment(Alignment alignment) {
    m_alignment = alignment;
    changed();
    return *this;
}
IContainerColumn& IContainerColumn::enableDataUpdate(bool on) {
    m_writeable = on;
    return *this;
}
// A column not yet in a container just stores its settings; addColumn applies them later through
// the same columnChanged call.
void IContainerColumn::changed() {
    if (m_container) m_container->columnChanged(this);
}

IContainerControl& ICnrEnterEvent::container() const {
    // The cast relies on the event having been built with a container as its window, as
    // IContainerControl::open does.
    return *static_cast<IContainerControl*>(window());
}
IContainerControl& ICnrEndEditEvent::container() const {
    return *static_cast<IContainerControl*>(window());
}

bool ICnrHandler::dispatchHandlerEvent(IEvent& event) {
    auto* enterEvent = dynamic_cast<ICnrEnterEvent*>(&event);
    return enterEvent ? enter(*enterEvent) : false;
}

bool ICnrEditHandler::dispatchHandlerEvent(IEvent& event) {
    auto* end = dynamic_cast<ICnrEndEditEvent*>(&event);
    return end ? endEdit(*end) : false;
}

IContainerControl::IContainerControl(unsigned long id, IWindow* parent, IWindow* owner,
                                     const IRectangle& rect, const Style& style)
    : IWindow(id, parent, owner),
      m_model(std::make_unique<ContainerModel>()),
      m_readOnly(style.has(readOnly)),
      m_iconView(style.has(iconView)) {
    m_model->readOnly = m_readOnly;
    if (m_iconView) {
        auto* icons =
            new IconView(kestrune::ui::WindowCore::parentWidgetOf(parent), *this, *m_model);
        // With both bits given, multiple wins over extended; with neither, selection is single
        // even if singleSelection was not asked for. The details view chooses in the same order.
        icons->setSelectionMode(style.has(multipleSelection)   ? IconView::multiple
                                : style.has(extendedSelection) ? IconView::extended
                                                               : IconView::single);
        core().attachWidget(icons);
    } else {
        buildDetailsView(style);
    }
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(core().widget(), style.has(visible));
}

kestrune::ui::IconView* IContainerControl::icons() const {
    return dynamic_cast<IconView*>(core().widget());
}

void IContainerControl::buildDetailsView(const Style& style) {
    auto* tree = new ContainerView(kestrune::ui::WindowCore::parentWidgetOf(core().parent));
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(style.has(multipleSelection)   ? QAbstractItemView::MultiSelection
                           : style.has(extendedSelection) ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
    tree->setEditTriggers(m_readOnly ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::SelectedClicked |
                                           QAbstractItemView::EditKeyPressed);
    // Stretching would override the last column's displayWidth. Fixed sections keep the columns on
    // screen in the order of the model.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    tree->setItemDelegate(new EditDelegate(tree));
    tree->setModel(m_model.get());
    core().attachWidget(tree);
    // Must come last: connectView finds the tree through core().widget(), and setModel gives the
    // tree a new selection model, so a connection made earlier would listen to the wrong one.
    connectView();
}

void IContainerControl::connectView() {
    ContainerView* tree = view(this);
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this] { notifyObservers(selectId); });
    QObject::connect(tree, &QTreeView::activated, [this](const QModelIndex& index) {
        if (index.row() < int(objectCount())) open(objectAt(unsigned(index.row())));
    });
    auto* delegate = static_cast<EditDelegate*>(tree->itemDelegate());
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, [this, delegate] {
        // The cell is copied and cleared before the handlers run. A handler may start another
        // edit, which records its own cell in the delegate, and clearing afterwards would lose it.
        // A further closeEditor with no new editor finds an invalid index and reports nothing.
        QPersistentModelIndex cell = delegate->edited;
        delegate->edited = QPersistentModelIndex();
        if (cell.isValid()) endEdit(cell.row(), cell.column(), !delegate->committed);
    });
}

IContainerControl::~IContainerControl() {
    // Detaches the tree first, so that it reads no column or record while they are let go below.
    // The model is a member and goes before the IWindow part that holds the widget.
    if (ContainerView* tree = view(this)) tree->setModel(nullptr);
    // Columns may outlive the container; a pointer left in place would make their destructor call
    // removeColumn on a dead object.
    for (IContainerColumn* column : m_model->columns()) column->m_container = nullptr;
    for (IContainerObject* object : m_model->objects()) {
        auto& holders = object->m_holders;
        holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
        // A record also held elsewhere stays alive until its last container lets it go. With
        // m_holders empty, the record's destructor calls no container back.
        if (holders.empty()) delete object;
    }
}

IContainerControl& IContainerControl::addColumn(IContainerColumn* column) {
    if (!column || model().columnOf(column) >= 0) return *this;
    // A column stands in one container at a time, so adding it here takes it out of its former
    // one.
    if (column->m_container) column->m_container->removeColumn(column);
    column->m_container = this;
    model().appendColumn(column);
    // The width can be set only once the model has the column, as resizeSection needs its section
    // to exist.
    columnChanged(column);
    return *this;
}

IContainerControl& IContainerControl::removeColumn(IContainerColumn* column) {
    int c = model().columnOf(column);
    if (c < 0) return *this;
    model().takeColumn(c);
    column->m_container = nullptr;
    return *this;
}

unsigned long IContainerControl::columnCount() const {
    return model().columns().size();
}

IContainerColumn* IContainerControl::columnAt(unsigned long index) const {
    return index < columnCount() ? model().columns()[index] : nullptr;
}

void IContainerControl::columnChanged(IContainerColumn* column) {
    int c = model().columnOf(column);
    if (c < 0) return;
    model().headingChanged(c);
    if (ContainerView* tree = view(this)) tree->header()->resizeSection(c, column->displayWidth());
}

IContainerControl& IContainerControl::addObject(IContainerObject* object) {
    // Straight to the end, asking the record where it is held: searches of the rows made
    // long lists quadratic.
    if (!object) return *this;
    const auto& holders = object->m_holders;
    if (std::find(holders.begin(), holders.end(), this) != holders.end()) return *this;
    object->m_holders.push_back(this);
    model().insertObject(int(objectCount()), object);
    return *this;
}

IContainerControl& IContainerControl::addObjectAfter(IContainerObject* object,
                                                     IContainerObject* after) {
    if (!object || containsObject(object)) return *this;
    // The new row follows that of after: row 2 gives 3. A null after gives 0, the front. An after
    // that is not held has row -1, which also gives 0, and the next line turns that into the end
    // of the list.
    int row = after ? model().rowOf(after) + 1 : 0;
    if (after && row == 0) row = int(objectCount());
    object->m_holders.push_back(this);
    model().insertObject(row, object);
    return *this;
}

IContainerControl& IContainerControl::removeObject(IContainerObject* object) {
    forgetObject(object);
    return *this;
}

// The common way out for removeObject, deleteObject and the record's destructor. It never deletes
// the record, and one that is not held is left alone. The icon view drops its own notes on the
// record while the model still lists it.
void IContainerControl::forgetObject(IContainerObject* object) {
    int row = model().rowOf(object);
    if (row < 0) return;
    if (IconView* view = icons()) view->forget(object);
    model().takeObject(row);
    auto& holders = object->m_holders;
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

IContainerControl& IContainerControl::deleteObject(IContainerObject* object) {
    if (!containsObject(object)) return *this;
    forgetObject(object);
    // Only the last holder deletes; if another container still shows the record, this one merely
    // lets go of it.
    if (object->m_holders.empty()) delete object;
    return *this;
}

IContainerControl& IContainerControl::deleteSelectedObjects() {
    // selectedObjects returns its own list of pointers, so the rows that move up with each
    // deletion do not disturb the loop.
    for (IContainerObject* object : selectedObjects()) deleteObject(object);
    return *this;
}

IContainerControl& IContainerControl::deleteAllObjects() {
    if (IconView* view = icons()) view->forgetAll();
    for (IContainerObject* object : model().takeAll()) {
        auto& holders = object->m_holders;
        holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
        if (holders.empty()) delete object;
    }
    return *this;
}

unsigned long IContainerControl::objectCount() const {
    return model().objects().size();
}

IContainerObject* IContainerControl::objectAt(unsigned long index) const {
    return index < objectCount() ? model().objects()[index] : nullptr;
}

bool IContainerControl::containsObject(const IContainerObject* object) const {
    return model().rowOf(object) >= 0;
}

IContainerControl& IContainerControl::setSelected(IContainerObject* object, bool on) {
    if (IconView* view = icons()) {
        if (containsObject(object)) view->select(object, on);
        return *this;
    }
    ContainerView* tree = view(this);
    int row = model().rowOf(object);
    if (!tree || row < 0) return *this;
    auto flags = (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                 QItemSelectionModel::Rows;
    // The single-selection mode binds the user's clicks, not calls to the selection model. Without
    // Clear, selecting row 4 while row 1 is selected would leave both selected.
    if (on && tree->selectionMode() == QAbstractItemView::SingleSelection)
        flags |= QItemSelectionModel::Clear;
    tree->selectionModel()->select(model().index(row, 0), flags);
    return *this;
}

IContainerControl& IContainerControl::deselectAll() {
    if (ContainerView* tree = view(this)) tree->selectionModel()->clearSelection();
    if (IconView* view = icons()) view->deselectAll();
    return *this;
}

bool IContainerControl::isSelected(const IContainerObject* object) const {
    if (IconView* view = icons()) return view->isSelected(object);
    ContainerView* tree = view(this);
    int row = model().rowOf(object);
    return tree && row >= 0 && tree->selectionModel()->isRowSelected(row, {});
}

std::vector<IContainerObject*> IContainerControl::selectedObjects() const {
    if (IconView* view = icons()) return view->selected();
    std::vector<IContainerObject*> chosen;
    ContainerView* tree = view(this);
    if (!tree) return chosen;
    std::vector<int> rows;
    for (const QModelIndex& index : tree->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt makes no promise about the order of selectedRows, so rows reported as 5, 2 are sorted to
    // give the records of 2 and then 5.
    std::sort(rows.begin(), rows.end());
    for (int r : rows) chosen.push_back(model().objects()[r]);
    return chosen;
}

IContainerObject* IContainerControl::cursoredObject() const {
    if (IconView* view = icons()) return view->cursored();
    ContainerView* tree = view(this);
    if (!tree || !tree->currentIndex().isValid()) return nullptr;
    return objectAt(unsigned(tree->currentIndex().row()));
}

IContainerControl& IContainerControl::setCursor(IContainerObject* object) {
    if (IconView* view = icons()) {
        // Null is passed on to the icon view; the details view moves its cursor only to a record
        // that has a row. NoUpdate there keeps the selection as it is.
        if (!object || containsObject(object)) view->setCursored(object);
        return *this;
    }
    ContainerView* tree = view(this);
    int row = model().rowOf(object);
    if (tree && row >= 0)
        tree->selectionModel()->setCurrentIndex(model().index(row, 0),
                                                QItemSelectionModel::NoUpdate);
    return *this;
}

IContainerControl& IContainerControl::disableUpdate() {
    if (QWidget* w = core().widget()) w->setUpdatesEnabled(false);
    return *this;
}

// The switch is a flag, not a count: one call undoes any number of disableUpdate calls. The tree
// paints its rows on the viewport, so that is what gets the repaint.
IContainerControl& IContainerControl::enableUpdate() {
    if (ContainerView* tree = view(this)) {
        tree->setUpdatesEnabled(true);
        tree->viewport()->update();
    }
    if (IconView* view = icons()) {
        view->setUpdatesEnabled(true);
        view->update();
    }
    return *this;
}

IContainerControl& IContainerControl::refreshObjects() {
    model().allChanged();
    if (IconView* view = icons()) view->update();
    return *this;
}

bool IContainerControl::editObject(IContainerObject* object, IContainerColumn* column) {
    ContainerView* tree = view(this);
    int row = model().rowOf(object), c = model().columnOf(column);
    if (!tree || row < 0 || c < 0) return false;
    QModelIndex cell = model().index(row, c);
    // startEdit passes over the view's edit triggers, so this flag is what refuses a cell that may
    // not be edited.
    if (!(model().flags(cell) & Qt::ItemIsEditable)) return false;
    tree->scrollTo(cell);
    tree->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    return tree->startEdit(cell);
}

bool IContainerControl::isEditing() const {
    ContainerView* tree = view(this);
    return tree && tree->editing();
}

void IContainerControl::open(IContainerObject* object) {
    ICnrEnterEvent event(this, object);
    // A handler may destroy this container during dispatch. The token is taken beforehand and
    // tested before any member is touched again.
    std::weak_ptr<int> alive = core().aliveToken();
    if (core().dispatch(event) || alive.expired()) return;
    // The handlers may also have removed or deleted the record, so its pointer is looked up in the
    // model before it is used.
    if (containsObject(object)) object->open(this);
}

void IContainerControl::endEdit(int row, int column, bool cancelled) {
    // Handlers thus get an event with a real record and column, never the null that objectAt or
    // columnAt gives for an index out of range.
    if (row < 0 || row >= int(objectCount()) || column < 0 || column >= int(columnCount())) return;
    ICnrEndEditEvent event(this, objectAt(unsigned(row)), columnAt(unsigned(column)), cancelled);
    core().dispatch(event);
}
