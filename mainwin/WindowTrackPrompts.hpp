#pragma once
// The track commands' questions and notices as message boxes owned by the main window,
// their dialogs from the TrackDialogs table, and their reports to the transport and the
// kept windows. GUI thread.

#include <functional>

#include "mainwin/TrackCommands.hpp"
#include "platform/base/ISequence.hpp"

class IEventListsPart;
class IMidiTimerServices;
class IWindow;

class WindowTrackPrompts : public TrackCommandPrompts {
  public:
    // tracksChanged: the mixer and bars windows; trackDeleted: the windows holding a track;
    // lists (may be none) hears of changed and deleted tracks too.
    WindowTrackPrompts(IWindow* owner, IMidiTimerServices* transport,
                       ISequence<IMidiTrack*>* sequence, int screenWidth,
                       std::function<void()> tracksChanged, std::function<void()> trackDeleted,
                       IEventListsPart* lists = nullptr);

    void notice(const IString& text, const char* title) override;
    bool ask(const IString& text, const char* title) override;
    void beep() override;
    int chooseCopyTarget(int highest, int& target) override;
    int chooseChannel(int current, int& channel) override;
    int mergeTracks() override;
    void setRecordTrack(int position) override;
    void tracksChanged() override;
    void trackDeleted(const IMidiTrack* track) override;
    void trackAboutToChange(const IMidiTrack* track) override;
    void trackChanged(const IMidiTrack* track) override;
    void busy(bool on) override;

  private:
    IWindow* m_owner;
    IMidiTimerServices* m_transport;
    ISequence<IMidiTrack*>* m_sequence;
    int m_screenWidth;
    std::function<void()> m_tracksChanged;
    std::function<void()> m_trackDeleted;
    IEventListsPart* m_lists;
};
