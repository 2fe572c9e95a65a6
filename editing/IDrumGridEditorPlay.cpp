// Playing the pattern alone through the transport, and the drum fill.

#include "editing/DrumGridConstants.hpp"
#include "editing/DrumPatternPlayback.hpp"
#include "editing/IDrumFill.hpp"
#include "editing/IDrumGridEditor.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

void showMessage(IWindow* owner, const IString& text) {
    IMessageBox box(owner);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

}  // namespace

// Refused while the transport plays or records, whoever started it: a second editor's
// playback would save the first one's mutes and leave every track muted.
void IDrumGridEditor::playPattern() {
    if (m_playing || !m_transport || !m_playback || !m_users) return;
    if (m_transport->isPlaying() || m_transport->isRecording()) return;
    if (!m_users->claimTransport(this)) return;
    m_playback->begin(m_model.pattern(), m_model.header().division, sequenceHeader.division,
                      m_wrapper);
    m_transport->resetForSequence();
    m_transport->playFrom();
    m_playing = true;
}

void IDrumGridEditor::stopPattern() {
    if (m_playing) finishPlayback();
}

void IDrumGridEditor::stopPlayback() {
    stopPattern();
}

// The transport parks the engine before it returns, so the copy can leave the sequence;
// the engine then forgets its sources.
void IDrumGridEditor::finishPlayback() {
    m_playing = false;
    if (m_transport) m_transport->stop();
    if (m_playback) m_playback->end();
    if (m_transport && m_sequence) m_transport->engine()->setSequence(m_sequence);
    if (m_users) m_users->releaseTransport(this);
}

void IDrumGridEditor::showDrumMapper() {
    if (m_drumLists.showDrumMapper) m_drumLists.showDrumMapper(this, m_wrapper, m_screenWidth);
}

void IDrumGridEditor::showDrumFill() {
    if (!m_sequence || m_sequence->isEmpty()) return;
    DrumFillRecordStruct record;
    const int tracks = static_cast<int>(m_sequence->numberOfElements());
    record.trackNumber = tracks > 1 ? tracks - 1 : 1;
    record.fromBar = 1;
    record.toBar = 999;
    IDrumFill dialog(kDrumFillId, IWindow::desktopWindow(), this, &record, m_screenWidth);
    dialog.initializePart();
    if (dialog.showModally() == 1) fillTrack(record);
}

bool IDrumGridEditor::fillAllowed() {
    // The engine reads the tracks while it plays; and the pattern's copy could be the target.
    const bool busy =
        m_playing || (m_transport && (m_transport->isPlaying() || m_transport->isRecording()));
    if (busy) showMessage(this, kFillWhilePlayingText);
    return !busy;
}

void IDrumGridEditor::fillTrack(const DrumFillRecordStruct& record) {
    if (!m_sequence || m_sequence->isEmpty()) return;
    if (m_model.pattern().numberOfEvents() == 0) return showMessage(this, kPatternEmptyText);
    if (!fillAllowed()) return;
    const std::size_t count = m_sequence->numberOfElements();
    const std::size_t position = count == 1 ? 1 : static_cast<std::size_t>(record.trackNumber) + 1;
    if (record.trackNumber < 1 || position > count) return;
    IMidiTrack& target = *m_sequence->elementAtPosition(position);
    if (target.numberOfEvents() > 0) {
        IMessageBox box(this);
        if (box.show(kOverwriteTrackText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                              IMessageBox::moveable) != IMessageBox::yes)
            return;
    }
    // An event list's loader reads the track on its own thread: it stops while the fill
    // rewrites the track, then loads it again.
    if (m_eventLists) m_eventLists->trackAboutToChange(&target);
    const int filled = ::fillTrack(m_model.pattern(), m_model.header().division, target,
                                   sequenceHeader.division, record);
    if (m_eventLists) m_eventLists->trackChanged(&target);
    if (filled >= 0 && m_modified) *m_modified = 1;
}
