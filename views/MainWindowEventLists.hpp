#pragma once
// The main window's keeper of its open event lists (one EventListSet for its life), and
// the Event List command that opens a list into it. GUI thread.

#include "mainwin/SecondaryWindows.hpp"
#include "views/EventListSet.hpp"

class MainWindowEventLists : public IEventListsPart {
  public:
    EventListSet& set() { return m_set; }

    void sequenceReplaced() override { m_set.sequenceReplaced(); }
    void trackDeleted(const IMidiTrack* track) override { m_set.trackDeleted(track); }
    void trackAboutToChange(const IMidiTrack* track) override;
    void trackChanged(const IMidiTrack* track) override;
    void setBusy(bool busy) override { m_set.setBusy(busy); }

  private:
    EventListSet m_set;
};

// Registers the keeper's factory and the Event List command (15066) with the main window.
void registerEventLists();
void unregisterEventLists();
