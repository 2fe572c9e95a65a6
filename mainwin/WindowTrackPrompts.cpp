/*
 * Carries out the track commands' requests to the user and passes their results on. Questions and
 * notices open a message box on the owner window; choices go to functions looked up in the
 * trackDialogs table at each call. Reports are forwarded to the transport, the event lists and two
 * callbacks, each of which may be absent.
 */
#include "mainwin/WindowTrackPrompts.hpp"

#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "mainwin/TrackDialogs.hpp"
#include "platform/base/ISystem.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IPointer.hpp"

// The pointers are kept as given and not deleted here, so what they point to must outlive this
// object's use of them.
WindowTrackPrompts::WindowTrackPrompts(IWindow* owner, IMidiTimerServices* transport,
                                       ISequence<IMidiTrack*>* sequence, int screenWidth,
                                       std::function<void()> tracksChanged,
                                       std::function<void()> trackDeleted, IEventListsPart* lists)
    : m_owner(owner),
      m_transport(transport),
      m_sequence(sequence),
      m_screenWidth(screenWidth),
      m_tracksChanged(std::move(tracksChanged)),
      m_trackDeleted(std::move(trackDeleted)),
      m_lists(lists) {}

void WindowTrackPrompts::notice(const IString& text, const char* title) {
    IMessageBox box(m_owner);
    box.setTitle(title);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

// Only the Yes button gives true; every other result of the box counts as no.
bool WindowTrackPrompts::ask(const IString& text, const char* title) {
    IMessageBox box(m_owner);
    box.setTitle(title);
    return box.show(text, IMessageBox::yesNoButton | IMessageBox::moveable) == IMessageBox::yes;
}

void WindowTrackPrompts::beep() {
    ISystem::beep();
}

// An empty table entry gives 0 and leaves target unchanged; otherwise the dialog's own result is
// returned. chooseChannel and mergeTracks follow the same rule.
int WindowTrackPrompts::chooseCopyTarget(int highest, int& target) {
    const auto& dialog = trackDialogs().trackCopy;
    return dialog ? dialog(m_owner, highest, target) : 0;
}

int WindowTrackPrompts::chooseChannel(int current, int& channel) {
    const auto& dialog = trackDialogs().rechannel;
    return dialog ? dialog(m_owner, current, channel) : 0;
}

int WindowTrackPrompts::mergeTracks() {
    const auto& dialog = trackDialogs().mergeTracks;
    return dialog ? dialog(m_owner, m_sequence, m_screenWidth) : 0;
}

void WindowTrackPrompts::setRecordTrack(int position) {
    if (m_transport) m_transport->setRecordTrack(position);
}

void WindowTrackPrompts::tracksChanged() {
    if (m_tracksChanged) m_tracksChanged();
}

// The lists are told which track went; the callback runs after them and gets no track.
void WindowTrackPrompts::trackDeleted(const IMidiTrack* track) {
    if (m_lists) m_lists->trackDeleted(track);
    if (m_trackDeleted) m_trackDeleted();
}

void WindowTrackPrompts::trackAboutToChange(const IMidiTrack* track) {
    if (m_lists) m_lists->trackAboutToChange(track);
}

void WindowTrackPrompts::trackChanged(const IMidiTrack* track) {
    if (m_lists) m_lists->trackChanged(track);
}

// Each call sets the pointer outright and nothing is counted, so a single false ends the wait
// pointer even after several calls with true.
void WindowTrackPrompts::busy(bool on) {
    IPointer::setSystemPointer(on ? ISystemPointer::wait : ISystemPointer::arrow);
}
