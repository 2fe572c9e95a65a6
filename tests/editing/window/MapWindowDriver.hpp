#pragma once
// What the map window tests share: track 1 in a sequence, a stand-in user for the modal
// windows, and clicks and typing through the real widgets.

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/ConductorTrack.hpp"

inline void settle() {
    IApplication::current().processEvents();
}

inline void clickButton(IPushButton& button) {
    IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
    settle();
}

// Tabs to the field as the user does, then clears its text and types.
inline void tabTo(IWindow& field) {
    for (int i = 0; i < 12 && !field.hasFocus(); ++i) {
        IUserInput::pressKey(field, IKeyboardEvent::tab);
        settle();
    }
    ASSERT_TRUE(field.hasFocus());
}

inline void typeInto(IWindow& field, const IString& text) {
    tabTo(field);
    IUserInput::pressKey(field, IKeyboardEvent::end);
    for (int i = 0; i < 6; ++i) IUserInput::pressKey(field, IKeyboardEvent::backSpace);
    IUserInput::typeText(field, text);
    settle();
}

// Track 1 with 4/4 from bar 1, 3/4 from bar 5, 120 bpm at 0 and 151 bpm in bar 9.
class MapWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetSequenceGlobals();
        fillConductor(track,
                      {timeSignature(0, 4, 2), tempoEvent(0, 500000), timeSignature(7680, 3, 2),
                       tempoEvent(13440, 397351), makeEvent(14000, kKindMeta, {0x2F, 0x00})});
        sequence.addAsLast(&track);
    }
    void TearDown() override {
        IFrameWindow::clearModalTestAnswerer();
        resetSequenceGlobals();
    }

    // Every modal frame is shown and handed to the latest script of its class; its result
    // is what its own buttons left (0 when the script pressed none).
    template <class Window>
    void answer(std::function<void(Window&)> script) {
        scripts.insert(scripts.begin(), [script](IFrameWindow& frame) {
            auto* window = dynamic_cast<Window*>(&frame);
            if (!window) return false;
            script(*window);
            return true;
        });
        IFrameWindow::setModalTestAnswerer([this](IFrameWindow& frame) -> unsigned long {
            frame.show();
            IUserInput::activate(frame);
            settle();
            ++opened;
            for (auto& run : scripts)
                if (run(frame)) break;
            return frame.result();
        });
    }

    IMidiTrack track{1, nullptr, nullptr};
    ISequence<IMidiTrack*> sequence;
    std::vector<std::function<bool(IFrameWindow&)>> scripts;
    int opened = 0;
};
