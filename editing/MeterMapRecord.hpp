#pragma once
// One row of the meter map window: the texts its columns show over the row of the model.

#include "editing/MeterMapModel.hpp"
#include "platform/ui/IContainerObject.hpp"

class MeterMapRecord : public IContainerObject {
  public:
    MeterMapRecord(const MeterMapRow& row, unsigned division);
    ~MeterMapRecord() override;

    // Edits the row in the "Meter Change" dialog.
    void open(IContainerControl* container) override;

    const MeterMapRow& row() const { return m_row; }

    IString barText;
    IString meterText;

  private:
    void showRow();

    MeterMapRow m_row;
    unsigned m_division;
};
