#pragma once
// The modal "Event" dialog: one channel event's time, channel and data by its kind, with the
// note's duration. It moves values between its controls and an EventEditorModel; OK applies
// the model to the track (in absolute times while the dialog is open). GUI thread.

#include <memory>

#include "platform/ui/IFrameWindow.hpp"
#include "views/EventEditorModel.hpp"

class IConnection;
class INumericSpinButton;
class ITextSpinButton;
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
    INumericSpinButton& barField() { return *m_bar; }
    INumericSpinButton& channelField() { return *m_channel; }
    ITextSpinButton& noteField() { return *m_noteName; }
    INumericSpinButton& valueField() { return *m_value; }
    INumericSpinButton& velocityField() { return *m_velocity; }
    INumericSpinButton& beatsField() { return *m_beats; }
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
    std::unique_ptr<INumericSpinButton> m_bar, m_beat, m_tick, m_channel, m_value, m_velocity,
        m_beats, m_ticks;
    std::unique_ptr<ITextSpinButton> m_noteName;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<IConnection> m_okConnection, m_cancelConnection;
};
