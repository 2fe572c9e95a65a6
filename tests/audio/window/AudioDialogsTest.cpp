// The "Position" and "Volume" dialogs through their widgets.

#include "audio/IAudioPosition.hpp"
#include "audio/IVolume.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "tests/audio/window/AudioWindowDriver.hpp"

using namespace audiowindow;

namespace {

struct Position {
    // No field of the dialog can yield -1, so a member still at -1 was never written.
    int bar = -1, beat = -1, tick = -1;
};

// Registers the script before the modal call, because the answerer runs it while showModally is in
// progress. The dialog's answers land in the members of into, and the return value is the frame's
// result: 1 after OK, 0 after Cancel.
unsigned long runPosition(ModalAnswers& answers, int division, int numerator, Position& into,
                          std::function<void(IAudioPosition&)> script) {
    answers.answer<IAudioPosition>(script);
    IAudioPosition dialog(15000, IWindow::desktopWindow(), nullptr, division, numerator, 4,
                          into.bar, into.beat, into.tick);
    // The dialog is a local object destroyed on return, so it must not also delete itself when it
    // closes.
    dialog.setAutoDeleteObject(false);
    dialog.initializePart();
    return dialog.showModally();
}

// Same order of steps as runPosition; volume is both handed to the dialog and overwritten by OK.
unsigned long runVolume(ModalAnswers& answers, int& volume, std::function<void(IVolume&)> script) {
    answers.answer<IVolume>(script);
    IVolume dialog(15000, IWindow::desktopWindow(), nullptr, volume);
    dialog.setAutoDeleteObject(false);
    dialog.initializePart();
    return dialog.showModally();
}

}  // namespace

// In 3/4 at 480 the fields offer bars 1-999, beats 1-3 and ticks 0-480, start at 1, 1, 0
// whatever the event's time, and OK writes what was typed.
TEST(AudioPositionDialog, RangesAndTypedValues) {
    // Serves both openings below: the newest script goes to the front of the list, so the second
    // opening runs its own script and not the first one.
    ModalAnswers answers;
    Position typed;
    const unsigned long result = runPosition(answers, 480, 3, typed, [](IAudioPosition& dialog) {
        EXPECT_EQ(dialog.title(), "Position");
        EXPECT_EQ(dialog.barField().id(), 15001u);
        EXPECT_EQ(dialog.tickField().id(), 15003u);
        EXPECT_EQ(dialog.okButton().text(), "~OK");
        EXPECT_EQ(dialog.barField().value(), 1);
        // The limits follow the arguments of runPosition: 3 is the numerator, 480 the division.
        EXPECT_EQ(dialog.beatField().highest(), 3);
        EXPECT_EQ(dialog.tickField().highest(), 480);
        EXPECT_EQ(dialog.barField().highest(), 999);
        saveScreenshotIfRequested(dialog, "audio-position");
        // typeInto erases the starting value before typing. A missed focus ends only that helper,
        // so the script still goes on to the button.
        typeInto(dialog.barField(), "2");
        typeInto(dialog.beatField(), "3");
        typeInto(dialog.tickField(), "17");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(typed.bar, 2);
    EXPECT_EQ(typed.beat, 3);
    EXPECT_EQ(typed.tick, 17);

    // A fresh Position, since the values typed above would hide whether Cancel wrote anything.
    Position cancelled;
    EXPECT_EQ(runPosition(answers, 480, 4, cancelled,
                          [](IAudioPosition& dialog) {
                              typeInto(dialog.barField(), "9");
                              clickButton(dialog.cancelButton());
                          }),
              0u);
    EXPECT_EQ(cancelled.bar, -1);
}

// The volume starts at 32; OK untouched gives 32, typed values in range are taken, Cancel
// writes nothing.
TEST(AudioVolumeDialog, StartsAtThirtyTwo) {
    ModalAnswers answers;
    // Differs from the dialog's starting 32, so reading 32 afterwards proves that OK wrote it.
    int volume = 7;
    EXPECT_EQ(runVolume(answers, volume,
                        [](IVolume& dialog) {
                            EXPECT_EQ(dialog.title(), "Volume");
                            EXPECT_EQ(dialog.volumeField().id(), 15002u);
                            EXPECT_EQ(dialog.okButton().text(), "~Ok");
                            EXPECT_EQ(dialog.volumeField().highest(), 64);
                            saveScreenshotIfRequested(dialog, "audio-volume");
                            clickButton(dialog.okButton());
                        }),
              1u);
    EXPECT_EQ(volume, 32);
    EXPECT_EQ(runVolume(answers, volume,
                        [](IVolume& dialog) {
                            typeInto(dialog.volumeField(), "50");
                            clickButton(dialog.okButton());
                        }),
              1u);
    EXPECT_EQ(volume, 50);
    EXPECT_EQ(runVolume(answers, volume,
                        [](IVolume& dialog) {
                            typeInto(dialog.volumeField(), "12");
                            clickButton(dialog.cancelButton());
                        }),
              0u);
    // The 12 typed before Cancel is dropped, and the 50 from the previous OK stays.
    EXPECT_EQ(volume, 50);
}
