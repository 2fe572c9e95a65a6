#pragma once
// A virtual MIDI bring-up, a small MIDI track on channel 2 and the main window's set of open
// event lists, for the tests of the event list windows. Dialogs are driven by a hook that
// runs inside their own loop.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/sequence/EventBuilders.hpp"
#include "views/EventListCommands.hpp"
#include "views/EventListSet.hpp"
#include "views/IEventList.hpp"
#include "views/ModalDialogs.hpp"

inline void settle() {
    IApplication::current().processEvents();
}

class EventListWindowTest : public ::testing::Test {
  protected:
    // A frame that stays shown for the whole run: once no frame is shown the application's
    // loops are told to quit, and every later modal dialog would end at once.
    static void SetUpTestSuite() {
        backdrop() = new IFrameWindow(999, IWindow::desktopWindow(), nullptr,
                                      IRectangle(IPoint(0, 0), ISize(40, 40)));
        backdrop()->show();
    }
    static void TearDownTestSuite() {
        delete backdrop();
        backdrop() = nullptr;
    }
    static IFrameWindow*& backdrop() {
        static IFrameWindow* frame = nullptr;
        return frame;
    }
    void SetUp() override {
        auto backend = std::make_unique<RtMidiVirtualBackend>();
        backend_ = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), 0);
        midi = std::make_unique<IRealTimeMidi>(0, 0);
        for (int result : {midi->enableHardware(), midi->createApplicationInstances(),
                           midi->startTimer(), midi->linkInstances()})
            ASSERT_EQ(result, 0);
        midi->selectOutput("");
        resetSequenceGlobals();
        IApplication::current().setScreenSizeOverride(ISize(1280, 1024));
        track = std::make_unique<IMidiTrack>(2, nullptr, midi.get());
        track->assignChannel(1);
        fillSmallTrack(*track);
    }
    void TearDown() override {
        setModalDialogHook(nullptr);
        lists.sequenceReplaced();
        settle();
        track.reset();
        midi.reset();
        rtmidiShutdown();
        IApplication::current().clearScreenSizeOverride();
    }

    // Positions 1-6: track name, note-on C5, controller 7, its note-off, bend, end of track.
    static void fillSmallTrack(IMidiTrack& t) {
        t.appendEvent(makeEvent(0, kKindMeta, {0x03, 0x05, 'P', 'i', 'a', 'n', 'o'}));
        t.appendEvent(noteOn(0, 60, 100, 1));
        t.appendEvent(makeEvent(0, kKindChannel, {0xB1, 7, 100}));
        t.appendEvent(makeEvent(480, kKindChannel, {0x81, 60, 0}));
        t.appendEvent(makeEvent(0, kKindChannel, {0xE1, 0, 64}));
        t.appendEvent(makeEvent(0, kKindMeta, {0x2F, 0x00}));
    }

    EventListContext context(int screenWidth = 1280) {
        EventListContext c;
        c.wrapper = midi.get();
        c.screenWidth = screenWidth;
        c.modified = &modified;
        c.lists = &lists;
        c.isBusy = [this] { return busy; };
        return c;
    }

    IEventList* open(int screenWidth = 1280) {
        IEventList* list = openEventList(context(screenWidth), track.get());
        waitForRows(*list);
        return list;
    }

    // Lets the loader finish; gives up after a few seconds, which the checks then show.
    static void waitForRows(IEventList& list) {
        for (int i = 0; i < 5000 && !list.buttonsEnabled(); ++i) {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        settle();
    }

    // Each dialog shown from now on goes to the next step, in order.
    void driveDialogs(std::vector<std::function<void(IFrameWindow&)>> steps) {
        auto queue =
            std::make_shared<std::vector<std::function<void(IFrameWindow&)>>>(std::move(steps));
        auto next = std::make_shared<std::size_t>(0);
        setModalDialogHook([queue, next](IFrameWindow& dialog) {
            if (*next < queue->size()) (*queue)[(*next)++](dialog);
        });
    }

    std::vector<std::vector<int>> trackBytes() const {
        std::vector<std::vector<int>> bytes;
        for (const CEvent& e : track->events()) bytes.push_back(eventBytes(e));
        return bytes;
    }

    RtMidiVirtualBackend* backend_ = nullptr;
    std::unique_ptr<IRealTimeMidi> midi;
    std::unique_ptr<IMidiTrack> track;
    EventListSet lists;
    int modified = 0;
    bool busy = false;
};
