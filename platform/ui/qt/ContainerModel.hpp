#pragma once
// A container's records and columns as a Qt table model: a cell is its column's text of
// its row's record, read when the view draws it.

#include <QAbstractTableModel>

#include <vector>

class IContainerObject;
class IContainerColumn;

namespace kestrune::ui {

class ContainerModel : public QAbstractTableModel {
  public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool readOnly = false;
    const std::vector<IContainerObject*>& objects() const { return m_objects; }
    const std::vector<IContainerColumn*>& columns() const { return m_columns; }
    int rowOf(const IContainerObject* object) const;
    int columnOf(const IContainerColumn* column) const;

    void insertObject(int row, IContainerObject* object);
    void takeObject(int row);
    // Every record out in one step: a long list goes at once instead of row by row.
    std::vector<IContainerObject*> takeAll();
    void appendColumn(IContainerColumn* column);
    void takeColumn(int column);
    void allChanged();
    void headingChanged(int column);

  private:
    std::vector<IContainerObject*> m_objects;
    std::vector<IContainerColumn*> m_columns;
};

}  // namespace kestrune::ui
