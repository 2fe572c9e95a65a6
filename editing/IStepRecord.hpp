#pragma once
// The modal "Step Record" window: notes played on the keyboard are entered into one track
// at a position that moves by a chosen step, by hand or when a new chord begins. The notes
// wait in the window's session until "~Ok" inserts them into the track (result 1);
// "~Cancel" and every other close drop them (result 0). The track is read only at Ok, on
// this thread; the receive thread only fills the session and posts the new position.
// GUI thread.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/StepRecordSession.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ButtonWiring;
class ICheckBox;
class IConnection;
class IEntryField;
class IGroupBox;
class IMidiTrack;
class IMultiCellCanvas;
class IPushButton;
class IRadioButton;
class IRealTimeMidi;
class ISetCanvas;
class StepRecordReceiver;

class IStepRecord : public IFrameWindow {
  public:
    static const IString readyId;  // "IStepRecord::ready"

    // wrapper may be null (no input then); track is the one to record into.
    IStepRecord(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                IMidiTrack* track, int screenWidth, const IRectangle& rect = IRectangle(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~IStepRecord() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    // The frame for the screen width: taller where the layout is compact.
    static IRectangle defaultFramingSpec(int screenWidth);

    IStepRecord& initializePart();
    bool makeConnections();
    void advance();
    void backUp();
    void goTo();
    void mergeIntoTrack();

    // For the main window's command and tests.
    const StepRecordSession& session() const { return m_session; }
    const StepRecordReceiver* receiver() const { return m_receiver.get(); }
    bool isCompact() const;
    IRadioButton& stepButton(int kind) const { return *m_stepButtons.at(kind); }
    IRadioButton& durationButton(int kind) const { return *m_durationButtons.at(kind); }
    IGroupBox& stepGroup() const { return *m_stepGroup; }
    IGroupBox& durationGroup() const { return *m_durationGroup; }
    IPushButton& goToButton() const { return *m_goTo; }
    IPushButton& backUpButton() const { return *m_backUp; }
    IPushButton& advanceButton() const { return *m_advance; }
    ICheckBox& autoAdvanceBox() const { return *m_autoAdvance; }
    IEntryField& positionField() const { return *m_position; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void buildGroups(unsigned long id);
    void buildMoves(unsigned long id);
    void buildClose(unsigned long id);
    void connect(IWindow& control, std::function<void()> action);
    void showPosition(const std::string& text);

    IMidiTrack* m_track;
    int m_screenWidth;
    StepRecordSession m_session;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IGroupBox> m_stepGroup;
    std::array<std::unique_ptr<IRadioButton>, kStepKinds> m_stepButtons;
    std::unique_ptr<IGroupBox> m_durationGroup;
    std::array<std::unique_ptr<IRadioButton>, kStepKinds + 1> m_durationButtons;
    std::unique_ptr<ISetCanvas> m_moves;
    std::unique_ptr<IPushButton> m_goTo;
    std::unique_ptr<IPushButton> m_backUp;
    std::unique_ptr<IPushButton> m_advance;
    std::unique_ptr<ICheckBox> m_autoAdvance;
    std::unique_ptr<IEntryField> m_position;
    std::unique_ptr<ISetCanvas> m_close;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<ButtonWiring> m_wiring;
    std::vector<std::pair<std::unique_ptr<IConnection>, IWindow*>> m_connections;
    // Last: made once the controls stand, ended first.
    std::unique_ptr<StepRecordReceiver> m_receiver;
};
