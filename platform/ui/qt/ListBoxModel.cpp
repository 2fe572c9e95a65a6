/*
 * Serves rows to Qt views either from m_lines or, while a source is set, straight from that source
 * without keeping its texts. The line methods do nothing while a source is set; the source's
 * changes are announced through the source methods instead.
 */
#include "platform/ui/qt/ListBoxModel.hpp"

#include <algorithm>
#include <climits>

#include "platform/ui/qt/QtConvert.hpp"

namespace kestrune::ui {

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (!m_source) return int(m_lines.size());
    // Qt counts rows in int, so a source of 3,000,000,000 rows shows as 2,147,483,647.
    return int(std::min<unsigned long>(m_source->rowCount(), INT_MAX));
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (!m_source) return index.row() < m_lines.size() ? m_lines[index.row()] : QVariant();
    if (unsigned(index.row()) >= m_source->rowCount()) return {};
    return toQString(m_source->rowText(unsigned(index.row())));
}

void ListBoxModel::insertLine(int row, const QString& text) {
    if (m_source) return;
    // Rows outside the list go to its nearest end: with three lines, 10 appends and -1 inserts at
    // the front.
    row = std::clamp(row, 0, int(m_lines.size()));
    beginInsertRows({}, row, row);
    m_lines.insert(row, text);
    endInsertRows();
}

void ListBoxModel::setLine(int row, const QString& text) {
    if (m_source || row < 0 || row >= m_lines.size()) return;
    m_lines[row] = text;
    emit dataChanged(index(row), index(row));
}

void ListBoxModel::removeLine(int row) {
    if (m_source || row < 0 || row >= m_lines.size()) return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

void ListBoxModel::removeAllLines() {
    if (m_source) return;
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

// The old lines are dropped, so going back to null starts with an empty list.
void ListBoxModel::setSource(IListBoxRowSource* source) {
    beginResetModel();
    m_source = source;
    m_lines.clear();
    endResetModel();
}

void ListBoxModel::sourceReset() {
    beginResetModel();
    endResetModel();
}

// No text moves here, as the source holds the rows; first 5 and count 3 announce rows 5 to 7.
void ListBoxModel::sourceInserted(int first, int count) {
    if (!m_source || count <= 0) return;
    beginInsertRows({}, first, first + count - 1);
    endInsertRows();
}

void ListBoxModel::sourceRemoved(int first, int count) {
    if (!m_source || count <= 0) return;
    beginRemoveRows({}, first, first + count - 1);
    endRemoveRows();
}

}  // namespace kestrune::ui
