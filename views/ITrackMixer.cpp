/*
 * Builds the mixer window and carries changes between its controls, the sequence's tracks and the
 * engine. The constructor lays out an echo panel beside a strip area, which holds the level bars
 * above a view port of strips; initializePart then connects the echo controls. A strip reports
 * volume, pan and echo changes through callbacks, and its number is turned into a track position
 * or echo flag index by mixerStripTrack. updateVolumeList refits the strips to the tracks, so it
 * has to run again when the track list changes. The sequence, transport and modified pointers are
 * borrowed, and the code accepts null for them.
 */
#include "views/ITrackMixer.hpp"

#include "engine/transport/IMidiEngine.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/ISplitCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IViewPort.hpp"
#include "sequence/IMidiTrack.hpp"
#include "views/HideOnCloseHandler.hpp"
#include "views/ILevelBar.hpp"
#include "views/IMixerStrip.hpp"
#include "views/MixerModel.hpp"
#include "views/MixerTexts.hpp"
#include "views/ToolWindowPlacement.hpp"
#include "views/ToolWindowStrings.hpp"

namespace {

// An exclusive bound: a screen 800 pixels wide still gets the compact layout, one of 801 does not.
constexpr int kCompactScreenWidth = 801;
constexpr unsigned long kFlyOverDelayMs = 1000;

}  // namespace

const char* ITrackMixer::defaultTitle() {
    return kMixerTitle;
}

IFrameWindow::Style ITrackMixer::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::minimizeButton |
           IFrameWindow::maximizeButton | IFrameWindow::sizingBorder | IFrameWindow::windowList;
}

IRectangle ITrackMixer::defaultFramingSpec(int screenWidth) {
    return screenWidth < kCompactScreenWidth ? rectangleFromTopLeft(5, 30, 780, 540)
                                             : rectangleFromTopLeft(10, 40, 960, 600);
}

// The build order matters: both panels must exist before they are given split percentages, and the
// level row must be filled before addStrip, which takes its bars from there. Without a transport
// m_engine stays null, and the echo controls then change nothing.
ITrackMixer::ITrackMixer(IRealTimeMidi* midi, unsigned long id, IWindow* parent, IWindow* owner,
                         ISequence<IMidiTrack*>* sequence, IMidiTimerServices* transport,
                         int* modified, int screenWidth, const IRectangle& rect,
                         const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_sequence(sequence),
      m_transport(transport),
      m_engine(transport ? transport->engine() : nullptr),
      m_modified(modified) {
    registerToolWindowStrings();
    m_client = std::make_unique<ISplitCanvas>(id + kStripAreaOffset + 100, this, this,
                                              ISplitCanvas::verticalSplit);
    m_stripArea = std::make_unique<ISplitCanvas>(id + kStripAreaOffset, m_client.get(),
                                                 m_client.get(), ISplitCanvas::horizontalSplit);
    buildEchoPanel(id);
    m_client->setSplitWindowPercentage(m_stripArea.get(), 86);
    m_client->setSplitWindowPercentage(m_echoPanel.get(), 14);
    buildLevelRow(id);
    m_viewPort =
        std::make_unique<IViewPort>(id + kViewPortOffset, m_stripArea.get(), m_stripArea.get());
    m_stripCanvas =
        std::make_unique<ISetCanvas>(id + kStripCanvasOffset, m_viewPort.get(), m_viewPort.get());
    // The strips flow over 5 decks on a compact screen and 6 on a wider one.
    m_stripCanvas->setDeckOrientation(ISetCanvas::horizontal)
        .setDeckCount(screenWidth < kCompactScreenWidth ? 5 : 6)
        .setPad(ISize(2, 2))
        .setMargin(ISize(2, 2));
    m_stripCanvas->setBackgroundColor(IColor::black);
    m_viewPort->setViewWindow(m_stripCanvas.get());
    m_stripArea->setSplitWindowPercentage(m_levelRow.get(), 15);
    m_stripArea->setSplitWindowPercentage(m_viewPort.get(), 85);
    setClient(m_client.get());
    // One strip per level bar is made whatever the track count; updateVolumeList later removes the
    // surplus or adds more.
    for (int k = 1; k <= kMixerLevelBars; ++k) addStrip();

    m_flyText = std::make_unique<IFlyText>(id + kFlyTextOffsetId, this);
    m_flyOver = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), nullptr, kFlyOverDelayMs,
                                                      kFlyOverDelayMs);
    m_flyOver->setFlyTextStringTableOffset(kFlyTextOffset);
    m_flyOver->handleEventsFor(this);
    m_closeHandler = std::make_unique<HideOnCloseHandler>(*this);
    m_closeHandler->handleEventsFor(this);
}

void ITrackMixer::buildEchoPanel(unsigned long id) {
    m_echoPanel =
        std::make_unique<IMultiCellCanvas>(id + kEchoPanelOffset, m_client.get(), m_client.get());
    IMultiCellCanvas* p = m_echoPanel.get();
    p->setBackgroundColor(IColor::black);
    struct SpinStruct {
        const char* label;
        std::unique_ptr<INumericSpinButton>& spin;
        unsigned long offset;
        int lowest, highest, limit, start;
    };
    // Each row gives label, target member, id offset, range, text limit and start value. The limit
    // is the digit count of the highest value, 4 for 1000 and 3 for 100. Without an engine the
    // start value is the minimum.
    const SpinStruct spins[] = {{kDelayLabel, m_delay, kDelaySpinOffset, kDelayMin, kDelayMax, 4,
                                 m_engine ? m_engine->echoDelay.load() : kDelayMin},
                                {kDamperLabel, m_damper, kDamperSpinOffset, kDamperMin, kDamperMax,
                                 3, m_engine ? m_engine->echoHighNoteDecay.load() : kDamperMin},
                                {kDecayLabel, m_decay, kDecaySpinOffset, kDecayMin, kDecayMax, 3,
                                 m_engine ? m_engine->echoDecay.load() : kDecayMin}};
    // Each pass uses a label row, a spin button row and an empty row: 2 and 3, then 5 and 6, then
    // 8 and 9. The loop leaves row at 11, where the check box goes.
    unsigned long row = 2;
    for (const SpinStruct& s : spins) {
        // The vector's size serves as the counter for the label ids, so the label must be pushed
        // only after its id has been formed.
        auto label =
            std::make_unique<IStaticText>(id + kEchoLabelOffset + m_echoLabels.size(), p, p);
        label->setText(s.label);
        label->setForegroundColor(IColor::red);
        label->setBackgroundColor(IColor::black);
        label->setFont(IFont("WarpSans", 9));
        label->setAlignment(IStaticText::center);
        label->setMinimumSize(ISize(100, 16));
        p->addToCell(label.get(), 2, row++);
        m_echoLabels.push_back(std::move(label));
        // s.spin is a reference to the member itself, so this assignment fills m_delay, m_damper
        // or m_decay although the table is const.
        s.spin = std::make_unique<INumericSpinButton>(id + s.offset, p, p);
        // The start value is set before connectEcho has run, so it is not written back to the
        // engine from here.
        s.spin->setLimit(unsigned(s.limit)).setRange(s.lowest, s.highest).spinTo(s.start);
        s.spin->setForegroundColor(IColor::green);
        s.spin->setBackgroundColor(IColor::black);
        s.spin->setFont(IFont("Tms Rmn", 12));
        s.spin->setMinimumSize(ISize(100, 26));
        p->addToCell(s.spin.get(), 2, row++);
        ++row;
    }
    m_enable = std::make_unique<ICheckBox>(id + kEnableOffset, p, p);
    m_enable->setText(kEnableText);
    m_enable->setForegroundColor(IColor::black).setBackgroundColor(IColor::paleGray);
    m_enable->setMinimumSize(ISize(75, 15));
    p->addToCell(m_enable.get(), 2, row);
    p->setRowHeight(row + 1, 0, true);
}

// Bars and labels share the even columns and the odd ones are gaps: bar 0 sits in column 2, bar 31
// in column 64, and the closing gap is column 65. Bars take row 2 and their numbers row 3, between
// the expandable rows 1 and 4.
void ITrackMixer::buildLevelRow(unsigned long id) {
    m_levelRow = std::make_unique<IMultiCellCanvas>(id + kLevelRowOffset, m_stripArea.get(),
                                                    m_stripArea.get());
    IMultiCellCanvas* r = m_levelRow.get();
    r->setBackgroundColor(IColor::black);
    for (int i = 0; i < kMixerLevelBars; ++i) {
        auto bar = std::make_unique<ILevelBar>(id + kLevelBarOffset + unsigned(i), r, r);
        bar->setMinimumSize(ISize(11, 60));
        auto label = std::make_unique<IStaticText>(id + kLevelLabelOffset + unsigned(i), r, r);
        label->setText(IString(i + 1));
        label->setForegroundColor(IColor::cyan);
        label->setBackgroundColor(IColor::black);
        label->setFont(IFont("Arial", 6));
        label->setAlignment(IStaticText::center);
        label->setMinimumSize(ISize(10, 9));
        r->addToCell(bar.get(), unsigned(2 * i + 2), 2);
        r->addToCell(label.get(), unsigned(2 * i + 2), 3);
        r->setColumnWidth(unsigned(2 * i + 1), 2, true);
        m_levelBars.push_back(std::move(bar));
        m_levelLabels.push_back(std::move(label));
    }
    r->setColumnWidth(2 * kMixerLevelBars + 1, 2, true);
    r->setRowHeight(1, 0, true);
    r->setRowHeight(4, 0, true);
}

// Appends the next strip, numbered from 1 by its place in m_strips; volumeChanged relies on that
// to find it at strip - 1. Strips above 32 get a null bar. The bar stays owned by m_levelBars, so
// removing a strip does not destroy it.
void ITrackMixer::addStrip() {
    const int number = int(m_strips.size()) + 1;
    ILevelBar* bar =
        number <= kMixerLevelBars ? m_levelBars[std::size_t(number - 1)].get() : nullptr;
    IMixerStrip::Actions actions{[this](int strip, int volume) { volumeChanged(strip, volume); },
                                 [this](int strip, int pan) { panChanged(strip, pan); },
                                 [this](int strip, bool on) { echoClicked(strip, on); }};
    m_strips.push_back(std::make_unique<IMixerStrip>(number, m_stripCanvas.get(), bar, actions));
    m_strips.back()->show();
}

// The connections and strips go first because their callbacks capture this and reach into other
// members. The fly-over handler goes before the fly text it was given a pointer to.
ITrackMixer::~ITrackMixer() {
    m_connections.clear();
    m_strips.clear();
    m_closeHandler->stopHandlingEventsFor(this);
    m_flyOver.reset();
}

ITrackMixer& ITrackMixer::initializePart() {
    connectEcho();
    return *this;
}

// Kept apart from the constructor, so the controls have their start values before any action is
// attached. The spin buttons store straight into the engine's atomics, while Enable goes through
// the transport's setEcho.
void ITrackMixer::connectEcho() {
    auto connect = [this](IWindow& control, const IString& id, std::function<void()> action) {
        m_connections.push_back(std::make_unique<IConnection>(id, std::move(action)));
        m_connections.back()->handleNotificationsFor(control);
    };
    connect(*m_delay, INumericSpinButton::valueChangedId, [this] {
        if (m_engine) m_engine->echoDelay.store(int(m_delay->value()));
    });
    connect(*m_damper, INumericSpinButton::valueChangedId, [this] {
        if (m_engine) m_engine->echoHighNoteDecay.store(int(m_damper->value()));
    });
    connect(*m_decay, INumericSpinButton::valueChangedId, [this] {
        if (m_engine) m_engine->echoDecay.store(int(m_decay->value()));
    });
    connect(*m_enable, IButton::buttonClickId, [this] {
        if (m_transport) m_transport->setEcho(m_enable->isSelected());
    });
}

IWindow& ITrackMixer::show(bool visible) {
    // Only showing refreshes the box; hiding leaves it as it was.
    if (visible && m_engine) m_enable->select(m_engine->isEcho());
    return IFrameWindow::show(visible);
}

int ITrackMixer::trackCount() const {
    return m_sequence ? int(m_sequence->numberOfElements()) : 0;
}

// Null when the strip has no track. A missing sequence counts as 0 tracks, so the range check
// returns before m_sequence is used. With 17 tracks strip 1 gives position 2; with none it gives
// position 1, which is out of range.
IMidiTrack* ITrackMixer::trackOf(int strip) const {
    const int position = mixerStripTrack(strip, trackCount());
    if (position < 1 || position > trackCount()) return nullptr;
    return m_sequence->elementAtPosition(std::size_t(position));
}

void ITrackMixer::volumeChanged(int strip, int volume) {
    if (IMidiTrack* track = trackOf(strip)) {
        track->setVolume(volume);
        // Values loaded by updateVolumeList must not mark the sequence as changed, hence the
        // m_updating test.
        if (!m_updating && m_modified) *m_modified = 1;
    }
    // The bar follows the dial even when the strip has no track.
    if (ILevelBar* bar = m_strips[std::size_t(strip - 1)]->levelBar()) bar->setValue(volume);
}

// Sends the pan at once as a control change and stores nothing in the track, so the modified flag
// stays untouched. A track whose port instance is 0 sends nothing.
void ITrackMixer::panChanged(int strip, int pan) {
    IMidiTrack* track = trackOf(strip);
    if (!track) return;
    MidiMessageStruct message;
    message.instance = track->portInstance();
    if (message.instance == 0) return;
    // The low four bits carry the channel: channel 2 gives status 0xB2.
    message.status = static_cast<std::uint8_t>(0xB0 | (track->channel() & 0x0F));
    message.data1 = kPanController;
    message.data2 = static_cast<std::uint8_t>(pan);
    rtmidiSend(&message, 1);
}

// The flag index equals the 1-based track position, so in a list of several tracks strip 1 sets
// flag 2. Strips past the end of the flag array are ignored.
void ITrackMixer::echoClicked(int strip, bool on) {
    const int index = mixerStripTrack(strip, trackCount());
    if (!m_engine || index < 0 || index >= kEchoTrackFlags) return;
    m_engine->echoTracks[std::size_t(index)].store(on ? 1 : 0);
}

void ITrackMixer::updateVolumeList() {
    const int strips = mixerStripCount(trackCount());
    // Reset first, because a strip without a track loads no volume below and would otherwise keep
    // the bar's old value.
    for (const auto& bar : m_levelBars) {
        bar->setValue(kLevelBarStart);
        bar->setLit(true);
    }
    // The flags belong to track positions, which may now mean other tracks, so they are cleared
    // along with the echo boxes below.
    if (m_engine)
        for (auto& flag : m_engine->echoTracks) flag.store(0);
    while (int(m_strips.size()) > strips) m_strips.pop_back();
    while (int(m_strips.size()) < strips) addStrip();
    m_updating = true;
    for (int n = 1; n <= strips; ++n) {
        m_strips[std::size_t(n - 1)]->echoBox().deselect();
        if (IMidiTrack* track = trackOf(n))
            m_strips[std::size_t(n - 1)]->volumeDial().setValue(track->volume());
    }
    m_updating = false;
    // Bars without a strip are dimmed: 17 tracks need 16 strips, so bars 16 to 31 go unlit.
    for (int i = strips; i < kMixerLevelBars; ++i) m_levelBars[std::size_t(i)]->setLit(false);
    if (m_engine) m_enable->select(m_engine->isEcho());
}
