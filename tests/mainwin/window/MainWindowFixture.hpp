/*
 * Tests derive from this fixture and call start, which sets the environment variables, installs a
 * virtual backend where one is wanted, builds the window and delivers the first events. The
 * answerers put in place by SetUp record what the window showed; tests read those records and set
 * boxAnswer to steer later replies. TearDown destroys the window first and then undoes the
 * process-wide settings, which would otherwise carry over into the next test.
 */
#pragma once
// A fresh profile directory, a chosen MIDI and audio road, and answerers that stand in
// for the user at every message box and modal window (the MIDI error window) while the
// main window is built through the program's own start function.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/wrapper/IError.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/ProgramStart.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

enum class MidiRoad { virtualPort, none, recordingOnly, jack };
enum class AudioRoad { null, failing };

class MainWindowFixture : public ProfileTestDirectory {
  protected:
    void SetUp() override {
        ProfileTestDirectory::SetUp();
        IApplication::current().setScreenSizeOverride(ISize(1280, 1024));
        // boxAnswer is looked up at each question, so a test may set or change it after start;
        // while it is empty each box gets ok.
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& q) {
            boxes.push_back(q);
            return boxAnswer ? boxAnswer(q) : IMessageBox::ok;
        });
        // Each modal frame ends with result 0, but only an IError leaves its title in
        // errorWindows.
        IFrameWindow::setModalTestAnswerer([this](IFrameWindow& frame) -> unsigned long {
            if (auto* error = dynamic_cast<IError*>(&frame))
                errorWindows.push_back(error->titleLine().text());
            return 0;
        });
    }

    void TearDown() override {
        // The window goes while the subsystem and the answerers are still in place, so a box
        // raised during its destruction still gets an answer.
        window.reset();
        backend = nullptr;
        rtmidiShutdown();
        IFileDialog::clearTestAnswerer();
        unsetenv("KESTRUNE_MIDI");
        setenv("KESTRUNE_AUDIO", "offline", 1);
        IMessageBox::clearTestAnswerer();
        IFrameWindow::clearModalTestAnswerer();
        IApplication::current().clearScreenSizeOverride();
        ProfileTestDirectory::TearDown();
    }

    void arrange(MidiRoad midi, AudioRoad audio) {
        rtmidiShutdown();
        backend = nullptr;
        setenv("KESTRUNE_AUDIO", audio == AudioRoad::null ? "null" : "none", 1);
        if (midi == MidiRoad::none) {
            setenv("KESTRUNE_MIDI", "none", 1);
            return;
        }
        if (midi == MidiRoad::jack) {  // the program's own choice, audio through JACK too
            setenv("KESTRUNE_MIDI", "jack", 1);
            // Replaces the value set from the audio argument, which therefore has no effect on
            // this road.
            setenv("KESTRUNE_AUDIO", "jack", 1);
            return;
        }
        setenv("KESTRUNE_MIDI", "virtual", 1);
        auto made = std::make_unique<RtMidiVirtualBackend>();
        // Arranged before the install, so the result 7018 is already waiting when the subsystem
        // first enables the backend.
        if (midi == MidiRoad::recordingOnly) made->arrangeResult(RtMidiOperation::enable, 7018);
        // The plain pointer must be taken before the move, which leaves made empty.
        backend = made.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(made)), 0);
    }

    void start(MidiRoad midi = MidiRoad::virtualPort, AudioRoad audio = AudioRoad::null) {
        arrange(midi, audio);
        window = constructMainWindow();
        IApplication::current().processEvents();
    }

    // Delivers events until the condition holds or two seconds have passed.
    template <class Condition>
    bool waitFor(Condition condition) {
        // The condition is tested before the deadline, so one that already holds succeeds without
        // delivering an event. The deadline is looked at only between passes, so a slow event
        // handler can stretch the wait beyond two seconds.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            IApplication::current().processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Application instances the subsystem holds now.
    static int applicationInstanceCount() {
        int count = 0;
        rtmidiInstanceCount(count);
        // The first call gives the count that sizes the buffer for the second.
        std::vector<RtMidiInstanceRecord> records(count);
        rtmidiInstanceList(count, records.data());
        int applications = 0;
        // strnlen bounds the read to the field, so a name that fills it without a closing zero is
        // still read correctly.
        for (const auto& r : records)
            if (std::string(r.name, strnlen(r.name, sizeof r.name)).starts_with("Application"))
                ++applications;
        return applications;
    }

    std::unique_ptr<IKestruneSequencer> window;
    RtMidiVirtualBackend* backend = nullptr;  // owned by the subsystem
    std::vector<IMessageBox::Question> boxes;
    std::function<IMessageBox::Response(const IMessageBox::Question&)> boxAnswer;
    std::vector<IString> errorWindows;
};
