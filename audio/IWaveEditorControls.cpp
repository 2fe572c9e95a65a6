// The wave editor's controls: setting a wave, the playback values, the loop points, the
// selection spins and the status line.

#include <algorithm>

#include "audio/IWaveDisplay.hpp"
#include "audio/IWaveEditor.hpp"
#include "audio/WaveEditorCommands.hpp"
#include "audio/WaveEditorConstants.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/ISlider.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IToolBarButton.hpp"

namespace {

// Values set while the editor fills its controls cause no actions.
class Quiet {
  public:
    // Remembers the earlier state instead of assuming true, so guards can nest: setWave holds one
    // while setLoopRanges makes another, and the inner one ends by restoring false.
    explicit Quiet(bool& listening) : m_listening(listening), m_before(listening) {
        m_listening = false;
    }
    ~Quiet() { m_listening = m_before; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

  private:
    bool& m_listening;
    bool m_before;
};

// The left sound speaks for the whole wave; a missing wave, sound or sample counts as length 0.
long byteLengthOf(const WaveStruct* wave) {
    if (!wave || !wave->left || !wave->left->sample()) return 0;
    return static_cast<long>(wave->left->sample()->length);
}

}  // namespace

// Call this once, after construction: each call adds another connection for every button and
// control.
IWaveEditor& IWaveEditor::initializePart() {
    connectToolBar();
    connectControls();
    attachCommands();
    return *this;
}

void IWaveEditor::connectToolBar() {
    auto connect = [this](IWindow& button, std::function<void()> action) {
        auto connection = std::make_unique<IConnection>(IButton::buttonClickId, std::move(action));
        connection->handleNotificationsFor(button);
        // The list keeps the connection alive beyond this lambda; otherwise it would be destroyed
        // on return and the button would lose its action.
        m_connections.emplace_back(&button, std::move(connection));
    };
    for (unsigned long id :
         {kWaveCutButtonId, kWaveCopyButtonId, kWavePasteButtonId, kWaveDeleteButtonId})
        connect(toolButton(id), [this, id] { toolBarCommand(id); });
    connect(toolButton(kWaveStopButtonId), [this] { m_voices.stop(); });
    // Stops first, so that Play pressed during playback begins from stopped voices.
    connect(toolButton(kWavePlayButtonId), [this] {
        m_voices.stop();
        m_voices.play();
    });
    connect(toolButton(kWaveRewindButtonId), [this] { rewind(); });
}

// Each action is wrapped in a test of m_listening made when the notification arrives, not when it
// is connected. That is how a Quiet guard silences all these controls at once, while the tool bar
// buttons stay unaffected.
void IWaveEditor::connectControls() {
    auto connect = [this](IWindow& control, const IString& notification,
                          std::function<void()> action) {
        auto connection = std::make_unique<IConnection>(notification, [this, action] {
            if (m_listening) action();
        });
        connection->handleNotificationsFor(control);
        m_connections.emplace_back(&control, std::move(connection));
    };
    connect(*m_volume, ISlider::positionChangedId,
            [this] { m_voices.setVolume(static_cast<int>(m_volume->armTickOffset())); });
    connect(*m_frequency, INumericSpinButton::valueChangedId, [this] {
        // Negative values are raised to 0 before the unsigned cast, where -1 would become
        // 4294967295. The loop point fields below do the same.
        m_voices.setFrequency(static_cast<std::uint32_t>(std::max(0L, m_frequency->value())));
    });
    connect(*m_pan, ICircularSlider::valueChangedId, [this] { panChanged(); });
    connect(*m_loopStart, INumericSpinButton::valueChangedId, [this] {
        m_voices.setLoopStart(static_cast<std::uint32_t>(std::max(0L, m_loopStart->value())));
    });
    connect(*m_loopEnd, INumericSpinButton::valueChangedId, [this] {
        m_voices.setLoopEnd(static_cast<std::uint32_t>(std::max(0L, m_loopEnd->value())));
    });
    connect(*m_loop, IButton::buttonClickId, [this] { loopClicked(); });
    connect(*m_reverse, IButton::buttonClickId, [this] { reverseClicked(); });
    connect(*m_selectionStart, INumericSpinButton::valueChangedId, [this] { selectionSpun(); });
    connect(*m_selectionEnd, INumericSpinButton::valueChangedId, [this] { selectionSpun(); });
}

// The voices get the wave first because the volume, frequency and pan shown below are read back
// from them. The selection is cleared before updateStatus copies it into the spins. With a null
// wave the loop fields go to 0 and both boxes are cleared, but the status line and selection spins
// stay as they were.
IWaveEditor& IWaveEditor::setWave(WaveStruct* wave) {
    m_voices.setWave(wave);
    for (IWaveDisplay* display : {m_upper.get(), m_lower.get()}) {
        display->setWave(wave);
        display->model().clearSelection();
    }
    {
        // Without this guard, filling the controls would run their actions and write the values
        // straight back to the voices.
        Quiet quiet(m_listening);
        m_volume->moveArmToTick(static_cast<unsigned long>(std::max(0, m_voices.volume())));
        m_frequency->spinTo(static_cast<long>(m_voices.frequency()));
        m_pan->setValue(m_voices.pan());
        // Set by hand, since panChanged, which normally updates the label, is silenced here.
        m_panLabel->setText(IString(kWavePanLabelPrefix) + IString(m_pan->value()));
        // Loop points are bytes, as the library counts them.
        setLoopRanges(byteLengthOf(wave));
        showLoopPoints();
        const IWaveSound* left = wave ? wave->left.get() : nullptr;
        // Both boxes show the flags of the left sound only, and are off when there is none.
        m_loop->select(left && left->loopFlag());
        m_reverse->select(left && left->reverseFlag());
        updateStatus();
    }
    for (IWaveDisplay* display : {m_upper.get(), m_lower.get()}) {
        display->model().clearPosition();
        display->refresh();
    }
    return *this;
}

// Quiet, so that a value moved by the new range is not stored as a loop point. Both fields accept
// 0 up to and including the highest value, and nothing here keeps the start below the end.
void IWaveEditor::setLoopRanges(long highest) {
    Quiet quiet(m_listening);
    m_loopStart->setRange(0, highest);
    m_loopEnd->setRange(0, highest);
}

// Reads the points from the left sample and shows 0 for both when there is none. Callers set the
// ranges first, so that the points are placed within the current length.
void IWaveEditor::showLoopPoints() {
    Quiet quiet(m_listening);
    const WaveStruct* wave = m_voices.wave();
    const SampleStruct* sample = wave && wave->left ? wave->left->sample() : nullptr;
    m_loopStart->spinTo(sample ? static_cast<long>(sample->loopStart) : 0);
    m_loopEnd->spinTo(sample ? static_cast<long>(sample->loopEnd) : 0);
}

// Copies the lower display's state into the status text and the selection spins; selectionSpun
// carries changes the other way. Without a wave or left sound everything keeps its last contents.
void IWaveEditor::updateStatus() {
    const WaveStruct* wave = m_voices.wave();
    if (!wave || !wave->left) return;
    m_status->setText(waveStatusText(*wave, m_voices.frequency(), m_lower->model().position()));
    // The two spins are set one after the other, so a notification in between would mix old and
    // new ends. Going from 100-200 to 300-400, the start spin would make selectionSpun store 300
    // to 200 in the model, and the end would then be read from that altered selection.
    Quiet quiet(m_listening);
    const long count = static_cast<long>(m_lower->model().sampleCount());
    for (INumericSpinButton* field : {m_selectionStart.get(), m_selectionEnd.get()})
        field->setRange(0, count);
    m_selectionStart->spinTo(m_lower->model().selectionStart());
    m_selectionEnd->spinTo(m_lower->model().selectionEnd());
}

// Returns the displays and the voices to the start together; the selection is kept, unlike in
// clearDisplays.
void IWaveEditor::rewind() {
    for (IWaveDisplay* display : {m_upper.get(), m_lower.get()}) display->model().clearPosition();
    m_voices.rewind();
    m_lower->refresh();
}

void IWaveEditor::panChanged() {
    const long pan = m_pan->value();
    m_panLabel->setText(IString(kWavePanLabelPrefix) + IString(pan));
    m_voices.setPan(static_cast<int>(pan));
}

void IWaveEditor::loopClicked() {
    m_voices.setLoop(m_loop->isSelected());
}

void IWaveEditor::reverseClicked() {
    m_voices.setReverse(m_reverse->isSelected());
    // Reversing a wave without samples changes no data, so it does not mark the sequence as
    // modified.
    if (m_modified && m_voices.wave() && !waveHasNoSamples(*m_voices.wave())) *m_modified = 1;
    clearDisplays();
}

// Either spin sends both ends, so moving one keeps the other. The selection goes into the lower
// display's model, the one runCommand reads, so typed values decide what the next command works
// on.
void IWaveEditor::selectionSpun() {
    m_lower->model().setSelection(static_cast<int>(m_selectionStart->value()),
                                  static_cast<int>(m_selectionEnd->value()));
    m_lower->refresh();
}

// Drops the marks in both models before each redraw, as they may no longer fit the samples after
// an edit or a reversal.
void IWaveEditor::clearDisplays() {
    for (IWaveDisplay* display : {m_upper.get(), m_lower.get()}) {
        display->model().clearSelection();
        display->model().clearPosition();
        display->refresh();
    }
}
