#pragma once
// A fresh profile directory, the wrapper brought up on a virtual device of several ports
// with a transport over it (or MIDI off: neither), and answerers that stand in for the user
// at message boxes and modal windows. Windows are built and shown as the open functions
// build them; the tests drive them through their widgets.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/IMidiTrack.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

class SettingsWindowFixture : public ProfileTestDirectory {
  protected:
    void SetUp() override {
        ProfileTestDirectory::SetUp();
        IApplication::current().setScreenSizeOverride(ISize(1280, 1024));
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& q) {
            boxes.push_back(q);
            return boxAnswer ? boxAnswer(q) : IMessageBox::ok;
        });
        IFrameWindow::setModalTestAnswerer([this](IFrameWindow& frame) -> unsigned long {
            return modalAnswer ? modalAnswer(frame) : 0;
        });
    }

    void TearDown() override {
        transport.reset();
        for (IMidiTrack* track : tracks) delete track;
        tracks.clear();
        wrapper.reset();
        rtmidiShutdown();
        backend = nullptr;
        IMessageBox::clearTestAnswerer();
        IFrameWindow::clearModalTestAnswerer();
        IApplication::current().clearScreenSizeOverride();
        ProfileTestDirectory::TearDown();
    }

    // Ports "MPU Alpha", "MPU Beta", "MPU Gamma"; a transport over a conductor track.
    void startMidi() {
        std::vector<RtMidiPort> ports;
        for (const char* name : {"MPU Alpha", "MPU Beta", "MPU Gamma"}) ports.push_back({name, 3});
        auto made = std::make_unique<RtMidiVirtualBackend>(ports);
        backend = made.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(made)), 0);
        wrapper = std::make_unique<IRealTimeMidi>(0, 0);
        for (int result : {wrapper->enableHardware(), wrapper->createApplicationInstances(),
                           wrapper->startTimer(), wrapper->linkInstances()})
            ASSERT_EQ(result, 0);
        wrapper->selectInput(IString(""));
        wrapper->selectOutput(IString(""));
        owner = std::make_unique<IObjectWindow>(15000);
        tracks.push_back(new IMidiTrack(1, nullptr, wrapper.get()));
        sequence.addAsLast(tracks.back());
        transport = std::make_unique<IMidiTimerServices>(&sequence, wrapper.get(), owner.get());
    }

    // The application instance that sends to the port of that hardware name.
    RtMidiHandle instanceOf(const std::string& name) const {
        int count = 0;
        rtmidiInstanceCount(count);
        std::vector<RtMidiInstanceRecord> all(static_cast<std::size_t>(count));
        rtmidiInstanceList(count, all.data());
        for (const auto& record : all) {
            if (std::string(record.name, strnlen(record.name, sizeof record.name)) != name)
                continue;
            for (int slot = 0; slot < IRealTimeMidi::slotCount; ++slot)
                if (wrapper->hardwareInstanceAt(slot) == record.handle)
                    return wrapper->applicationInstanceAt(slot);
        }
        return 0;
    }

    static void settle() {
        for (int i = 0; i < 5; ++i) IApplication::current().processEvents();
    }
    static void press(IPushButton& button) {
        IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
        settle();
    }
    // Types a value over a spin's text, as the user does.
    static void typeInto(IWindow& spin, const IString& text) {
        spin.setFocus();
        settle();
        IUserInput::pressKey(spin, IKeyboardEvent::end);
        for (int i = 0; i < 8; ++i) IUserInput::pressKey(spin, IKeyboardEvent::backSpace);
        IUserInput::typeText(spin, text);
        settle();
    }
    bool askedAbout(const char* text) const {
        for (const auto& box : boxes)
            if (box.text == text) return true;
        return false;
    }

    RtMidiVirtualBackend* backend = nullptr;  // owned by the subsystem while MIDI runs
    std::unique_ptr<IRealTimeMidi> wrapper;
    std::unique_ptr<IObjectWindow> owner;
    std::vector<IMidiTrack*> tracks;
    ISequence<IMidiTrack*> sequence;
    std::unique_ptr<IMidiTimerServices> transport;
    std::vector<IMessageBox::Question> boxes;
    std::function<IMessageBox::Response(const IMessageBox::Question&)> boxAnswer;
    std::function<unsigned long(IFrameWindow&)> modalAnswer;
};
