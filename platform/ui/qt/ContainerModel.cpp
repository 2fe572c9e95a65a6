/*
 * Presents container objects and columns to Qt's views as a flat table, with an object per row.
 * Cell text is not stored: data() asks the column for the text of the row's object, and setData()
 * hands an edit back the same way. Changes to the lists are bracketed by Qt's begin and end calls,
 * which let attached views keep up. The model holds plain pointers and deletes none of them.
 */
#include "platform/ui/qt/ContainerModel.hpp"

#include <algorithm>

#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/qt/QtConvert.hpp"

namespace kestrune::ui {

int ContainerModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children; a count here would make the table look
    // like a tree.
    return parent.isValid() ? 0 : int(m_objects.size());
}

int ContainerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ContainerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const IContainerColumn* column = m_columns[index.column()];
    // Both roles give the same text, so an editor opens with what the cell shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return toQString(column->textOf(*m_objects[index.row()]));
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment a = column->alignment() == IContainerColumn::center  ? Qt::AlignHCenter
                          : column->alignment() == IContainerColumn::right ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
        return int(a | Qt::AlignVCenter);
    }
    return {};
}

bool ContainerModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags() turns away an invalid index, a read-only model and a column that is not writeable,
    // so these reach no store().
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    m_columns[index.column()]->store(*m_objects[index.row()], fromQString(value.toString()));
    emit dataChanged(index, index);
    return true;
}

QVariant ContainerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return toQString(m_columns[section]->headingText());
}

Qt::ItemFlags ContainerModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.column() >= columnCount()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!readOnly && m_columns[index.column()]->isWriteable()) f |= Qt::ItemIsEditable;
    return f;
}

int ContainerModel::rowOf(const IContainerObject* object) const {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return it == m_objects.end() ? -1 : int(it - m_objects.begin());
}

int ContainerModel::columnOf(const IContainerColumn* column) const {
    auto it = std::find(m_columns.begin(), m_columns.end(), column);
    return it == m_columns.end() ? -1 : int(it - m_columns.begin());
}

// Rows out of range are moved to the nearest end: with three rows, -1 inserts at 0 and 10 appends
// at 3.
void ContainerModel::insertObject(int row, IContainerObject* object) {
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    m_objects.insert(m_objects.begin() + row, object);
    endInsertRows();
}

// Empties the model as one reset instead of row by row, and hands the pointers to the caller.
std::vector<IContainerObject*> ContainerModel::takeAll() {
    beginResetModel();
    std::vector<IContainerObject*> all = std::move(m_objects);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the views
    // read the model again.
    m_objects.clear();
    endResetModel();
    return all;
}

// The row must exist, so the -1 that rowOf gives for an unknown object has to be caught
// beforehand.
void ContainerModel::takeObject(int row) {
    beginRemoveRows({}, row, row);
    m_objects.erase(m_objects.begin() + row);
    endRemoveRows();
}

void ContainerModel::appendColumn(IContainerColumn* column) {
    // The old count is the new column's position, and it must be announced before the list grows.
    beginInsertColumns({}, columnCount(), columnCount());
    m_columns.push_back(column);
    endInsertColumns();
}

void ContainerModel::takeColumn(int column) {
    beginRemoveColumns({}, column, column);
    m_columns.erase(m_columns.begin() + column);
    endRemoveColumns();
}

void ContainerModel::allChanged() {
    // An empty table has no last cell to name, and index() would give invalid corners.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ContainerModel::headingChanged(int column) {
    // Heading texts are read from the column on request, so telling the views to ask again is
    // enough.
    emit headerDataChanged(Qt::Horizontal, column, column);
}

}  // namespace kestrune::ui
