#pragma once
// One row of the tempo map window: the texts its columns show over the row of the model.

#include "editing/TempoMapModel.hpp"
#include "platform/ui/IContainerObject.hpp"

class TempoMapRecord : public IContainerObject {
  public:
    // The track outlives the record: the window holds both.
    TempoMapRecord(const TempoMapRow& row, const ITrack& track, const TempoMapContext& context);
    ~TempoMapRecord() override;

    // Edits the row in the "Tempo Edit" dialog.
    void open(IContainerControl* container) override;

    const TempoMapRow& row() const { return m_row; }

    IString barText;
    IString tempoText;

  private:
    void showRow();

    TempoMapRow m_row;
    const ITrack& m_track;
    TempoMapContext m_context;
};
