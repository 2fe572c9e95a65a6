// The "Tempo Edit" and "Meter Change" dialogs through their widgets.

#include "editing/IMeterChange.hpp"
#include "editing/ITempoChange.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "tests/editing/window/MapWindowDriver.hpp"

namespace {

// Drives the tempo and meter change dialogs as a user would and checks what they leave in the
// record. Each test fills a record, passes its address to run with a script, and compares the
// fields once the modal call has returned. The script runs inside that call, so expectations on
// widgets belong in it and expectations on the record come after it. The outcomes covered are OK
// untouched, OK after typing, and Cancel.
struct DialogTest : MapWindowTest {
    // Callers name Dialog explicitly, which lets a plain lambda convert to the std::function
    // parameter; Record is deduced from the first argument.
    template <class Dialog, class Record>
    unsigned long run(Record& record, std::function<void(Dialog&)> script) {
        // Must come before showModally, which relies on the registered script to press a button.
        // Scripts stay registered for the whole test, but the newest one for a dialog class is
        // tried first, so repeated runs each get their own.
        answer<Dialog>(script);
        Dialog dialog(15000, IWindow::desktopWindow(), nullptr, &record);
        // The dialog lives on the stack, so it must not delete itself when it closes.
        dialog.setAutoDeleteObject(false);
        dialog.initializePart();
        return dialog.showModally();
    }
};

}  // namespace

// The fields show the record; OK untouched writes the same values back, and the three
// fields the dialog does not show never change.
TEST_F(DialogTest, TempoEditShowsAndKeepsTheRecord) {
    BarStruct record{12, 96, 480, 6, 8};
    const unsigned long result = run<ITempoChange>(record, [](ITempoChange& dialog) {
        EXPECT_EQ(dialog.title(), "Tempo Edit");
        EXPECT_EQ(dialog.barField().id(), 15006u);
        EXPECT_EQ(dialog.tempoField().id(), 15008u);
        EXPECT_EQ(dialog.okButton().text(), "~Ok");
        EXPECT_EQ(dialog.barField().value(), 12);
        EXPECT_EQ(dialog.tempoField().value(), 96);
        EXPECT_TRUE(dialog.barField().hasFocus());
        saveScreenshotIfRequested(dialog, "tempo-change");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(record.bar, 12);
    EXPECT_EQ(record.tempo, 96);
    EXPECT_EQ(record.ticksPerQuarter, 480);
    EXPECT_EQ(record.numerator, 6);
    EXPECT_EQ(record.denominator, 8);
}

// Presets the fields cannot show survive an OK that leaves them alone; values typed out of
// range never reach the record, typed values in range do.
TEST_F(DialogTest, TempoEditPresetsAndTypingOutOfRange) {
    // Both presets lie outside what the fields show: 12000 is above 9999 and 3 is below 8.
    BarStruct kept{12000, 3, 480, 4, 4};
    EXPECT_EQ(run<ITempoChange>(kept,
                                [](ITempoChange& dialog) {
                                    EXPECT_EQ(dialog.barField().value(), 9999);
                                    EXPECT_EQ(dialog.tempoField().value(), 8);
                                    clickButton(dialog.okButton());
                                }),
              1u);
    // Writing the displayed values back would leave 9999 and 8 here.
    EXPECT_EQ(kept.bar, 12000);
    EXPECT_EQ(kept.tempo, 3);

    const struct {
        const char* bar;
        // One row below both ranges, one above both, and one that leaves the fields empty.
        const char* tempo;
    } typed[] = {{"0", "5"}, {"99999", "999"}, {"", ""}};
    for (const auto& t : typed) {
        // A fresh record for each row, so one row's result is never the next row's preset.
        BarStruct record{12, 96, 480, 4, 4};
        run<ITempoChange>(record, [&t](ITempoChange& dialog) {
            typeInto(dialog.barField(), t.bar);
            typeInto(dialog.tempoField(), t.tempo);
            clickButton(dialog.okButton());
        });
        // Only the range is checked: keeping the old 12 and moving to the nearest limit would both
        // pass.
        EXPECT_GE(record.bar, 1) << t.bar;
        EXPECT_LE(record.bar, 9999) << t.bar;
        EXPECT_GE(record.tempo, 8) << t.tempo;
        EXPECT_LE(record.tempo, 500) << t.tempo;
    }
    BarStruct record{12, 96, 480, 4, 4};
    run<ITempoChange>(record, [](ITempoChange& dialog) {
        // typeInto erases the old text first, so the 12 becomes 37 and not 1237.
        typeInto(dialog.barField(), "37");
        typeInto(dialog.tempoField(), "151");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(record.bar, 37);
    EXPECT_EQ(record.tempo, 151);
}

// Cancel ends with 0 and leaves every field of the record.
TEST_F(DialogTest, CancelLeavesTheRecords) {
    BarStruct tempo{12, 96, 480, 6, 8};
    EXPECT_EQ(run<ITempoChange>(tempo,
                                [](ITempoChange& dialog) {
                                    // 200 is within the 8 to 500 range, so only Cancel can explain
                                    // a tempo that is still 96.
                                    typeInto(dialog.tempoField(), "200");
                                    clickButton(dialog.cancelButton());
                                }),
              0u);
    EXPECT_EQ(tempo.tempo, 96);
    // The ticks per quarter come last here, whereas BarStruct has them third, before the meter.
    MeterStruct meter{9, 6, 8, 480};
    EXPECT_EQ(run<IMeterChange>(meter,
                                [](IMeterChange& dialog) {
                                    typeInto(dialog.numeratorField(), "3");
                                    clickButton(dialog.cancelButton());
                                }),
              0u);
    EXPECT_EQ(meter.bar, 9);
    EXPECT_EQ(meter.numerator, 6);
    EXPECT_EQ(meter.denominator, 8);
    EXPECT_EQ(meter.ticksPerQuarter, 480);
}

// The fields show 9, 6 and "8"; choosing "16" gives the note value 16, not its exponent.
TEST_F(DialogTest, MeterChangeShowsAndWritesTheNoteValue) {
    MeterStruct record{9, 6, 8, 480};
    const unsigned long result = run<IMeterChange>(record, [](IMeterChange& dialog) {
        EXPECT_EQ(dialog.title(), "Meter Change");
        EXPECT_EQ(dialog.barField().id(), 15005u);
        EXPECT_EQ(dialog.denominatorField().id(), 15009u);
        EXPECT_EQ(dialog.barField().value(), 9);
        EXPECT_EQ(dialog.numeratorField().value(), 6);
        EXPECT_EQ(dialog.denominatorField().value(), "8");
        EXPECT_EQ(dialog.denominatorField().numberOfItems(), 5u);
        saveScreenshotIfRequested(dialog, "meter-change");
        typeInto(dialog.denominatorField(), "16");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(record.bar, 9);
    EXPECT_EQ(record.numerator, 6);
    // 16 is 2 to the power of 4, so a stored exponent would show up as 4.
    EXPECT_EQ(record.denominator, 16);
}

// A denominator of 32 shows as "16" and stays 32 when left alone; a numerator typed out of
// range comes back inside 1-24.
TEST_F(DialogTest, MeterChangePresetsAndTypingOutOfRange) {
    MeterStruct record{3, 7, 32, 480};
    run<IMeterChange>(record, [](IMeterChange& dialog) {
        EXPECT_EQ(dialog.denominatorField().value(), "16");
        clickButton(dialog.okButton());
    });
    // Storing the displayed text would turn the 32 into 16.
    EXPECT_EQ(record.denominator, 32);
    EXPECT_EQ(record.numerator, 7);
    for (const char* typed : {"0", "99", ""}) {
        MeterStruct meter{3, 7, 4, 480};
        run<IMeterChange>(meter, [typed](IMeterChange& dialog) {
            typeInto(dialog.numeratorField(), typed);
            typeInto(dialog.barField(), "0");
            clickButton(dialog.okButton());
        });
        EXPECT_GE(meter.numerator, 1) << typed;
        EXPECT_LE(meter.numerator, 24) << typed;
        EXPECT_GE(meter.bar, 1) << typed;
    }
}
