#pragma once
// The modal "Event" dialog: one channel event's time, channel and data by its kind, with the
// note's duration. It moves values between its controls and an EventEditorModel; OK applies
// the model to the track (in absolute times while the dialog is open). GUI thread.

#include <memory>

#include "platform/ui/IFrameWindow.hpp"
#include "views/EventEditorModel.hpp"

class IConnection;
class IEntryField;
class IMultiCellCanvas;
class IPushButton;
class IStaticText;
class ITrack;

class IEventWindow : public IFrameWindow {
  public:
    IEventWindow(unsigned long id, IWindow* parent, IWindow* owner, ITrack& track,
                 std::size_t position, const EventListTimeBase& timeBase, int screenWidth,
                 bool editMode, EditKind kind);
    ~IEventWindow() override;

    IEventWindow& initializePart();
    // Fills the Time fields from a row's time text or "001:01:000".
    void parseTime(const IString& text);

    EventEditorModel& model() { return m_model; }
    // The controls, for tests and the event list.
    IEntryField& barField() { return *m_bar; }
    IEntryField& channelField() { return *m_channel; }
    IEntryField& noteField() { return *m_noteName; }
    IEntryField& valueField() { return *m_value; }
    IEntryField& velocityField() { return *m_velocity; }
    IEntryField& beatsField() { return *m_beats; }
    IPushButton& okButton() { return *m_ok; }
    IPushButton& cancelButton() { return *m_cancel; }
    IStaticText& noteLabel() { return *m_noteLabel; }

  private:
    void buildControls(unsigned long id);
    void layOut();
    void showModel();
    void readFields();
    void accept();

    ITrack& m_track;
    EventEditorModel m_model;
    std::unique_ptr<IMultiCellCanvas> m_canvas, m_buttons;
    std::unique_ptr<IStaticText> m_timeLabel, m_channelLabel, m_noteLabel, m_velocityLabel,
        m_durationLabel, m_colon1, m_colon2, m_colon3;
    std::unique_ptr<IEntryField> m_bar, m_beat, m_tick, m_channel, m_noteName, m_value, m_velocity,
        m_beats, m_ticks;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<IConnection> m_okConnection, m_cancelConnection;
};
