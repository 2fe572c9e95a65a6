#pragma once
// The list box's rows as a Qt model: its own lines, or a row source asked row by row.

#include <QAbstractListModel>
#include <QStringList>

#include "platform/ui/IListBoxRowSource.hpp"

namespace kestrune::ui {

class ListBoxModel : public QAbstractListModel {
  public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void insertLine(int row, const QString& text);
    void setLine(int row, const QString& text);
    void removeLine(int row);
    void removeAllLines();

    void setSource(IListBoxRowSource* source);
    IListBoxRowSource* source() const { return m_source; }
    void sourceReset();
    void sourceInserted(int first, int count);
    void sourceRemoved(int first, int count);

  private:
    IListBoxRowSource* m_source = nullptr;
    QStringList m_lines;
};

}  // namespace kestrune::ui
