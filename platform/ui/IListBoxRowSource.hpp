#pragma once
// Rows that a list box shows without holding them: the box asks for the count and for the
// text of a row only when it draws or reads that row, so a million rows cost no memory in
// the box. GUI thread; the source tells the box of changes (IListBox::rowsChanged and the
// others) before the box could ask for rows that are gone.

#include "platform/base/IString.hpp"

class IListBoxRowSource {
  public:
    virtual ~IListBoxRowSource() = default;
    virtual unsigned long rowCount() const = 0;
    // Rows count from 0.
    virtual IString rowText(unsigned long index) const = 0;
};
