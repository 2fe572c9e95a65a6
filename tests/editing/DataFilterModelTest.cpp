/*
 * Drives the data filter dialog's model without a window and checks what reaches the primary and
 * secondary criteria. A form is taken from the model, changed as a user would change it and handed
 * back through ok, which writes into the set being edited. The first test runs a table of such
 * openings, some going on to the secondary set. The second starts from criteria already filled in
 * and checks that a form shows them.
 */
#include "editing/DataFilterModel.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One opening of the dialog: OKs with forms changed by each step, then what the sets hold.
struct FilterCaseStruct {
    std::string name;
    std::vector<std::function<void(DataFilterFormStruct&)>> oks;
    std::function<void(const DataFilterCriteria&, const DataFilterCriteria&)> check;
    // A plain OK closes the dialog in primary mode, so the cases that never reach the secondary
    // set leave these two out.
    bool closed = true;
    bool secondaryMode = false;
};

}  // namespace

TEST(DataFilterModel, OkInBothModes) {
    const DataFilterCriteria defaults;
    const std::vector<FilterCaseStruct> cases = {
        {"OK at once switches the secondary set off",
         {[](DataFilterFormStruct&) {}},
         [&](const DataFilterCriteria& p, const DataFilterCriteria& s) {
             EXPECT_EQ(formFromCriteria(p).kinds, formFromCriteria(defaults).kinds);
             EXPECT_EQ(p.noteHigh, 127);
             // With flags of 0 or 1, a sum of 0 shows all six kinds off at once. The ranges
             // survive this: noteHigh is still 127.
             EXPECT_EQ(s.includeNotes + s.includeControllers + s.includeKeyAftertouch +
                           s.includePrograms + s.includePitchBend + s.includeChannelPressure,
                       0);
             EXPECT_EQ(s.noteHigh, 127);
         }},
        {"a cleared kind keeps its ranges; channels 1-16 stored 0-15 even with every box clear",
         {[](DataFilterFormStruct& f) {
             // With its kind off, programLow 10 is dropped and the stored 0 stays. The channels
             // belong to no kind and are stored one lower than shown, 2 as 1 and 16 as 15.
             f.kinds.fill(false);
             f.programLow = 10;
             f.channelLow = 2;
             f.channelHigh = 16;
         }},
         [](const DataFilterCriteria& p, const DataFilterCriteria&) {
             EXPECT_EQ(p.includePrograms, 0);
             EXPECT_EQ(p.programLow, 0);
             EXPECT_EQ(p.channelLow, 1);
             EXPECT_EQ(p.channelHigh, 15);
         }},
        {"a checked kind stores its ranges, notes with velocity and duration",
         {[](DataFilterFormStruct& f) {
             // No box is touched, so this case relies on notes and pitch bend being checked in a
             // default set.
             f.noteLow = 36, f.velocityHigh = 90, f.durationHigh = 480, f.pitchBendLow = -100;
         }},
         [](const DataFilterCriteria& p, const DataFilterCriteria&) {
             EXPECT_EQ(p.noteLow, 36);
             EXPECT_EQ(p.velocityHigh, 90);
             EXPECT_EQ(p.durationHigh, 480);
             EXPECT_EQ(p.pitchBendLow, -100);
         }},
        {"Use Secondary Filter stores the primary set and stays open on the secondary",
         {[](DataFilterFormStruct& f) {
             f.noteHigh = 50;
             f.useSecondary = true;
         }},
         [](const DataFilterCriteria& p, const DataFilterCriteria& s) {
             EXPECT_EQ(p.noteHigh, 50);
             // Notes stay included here, whereas the plain OK of the first case sets this flag to
             // 0.
             EXPECT_EQ(s.includeNotes, 1);
         },
         false,
         true},
        {"the secondary OK writes the secondary set only",
         {[](DataFilterFormStruct& f) { f.useSecondary = true; },
          [](DataFilterFormStruct& f) {
              // This second form edits the secondary set, so channel 5 is stored there as 4 while
              // the primary set keeps its 0.
              f.noteLow = 60;
              f.channelLow = 5;
              f.kinds[static_cast<int>(FilterKind::controller)] = false;
          }},
         [](const DataFilterCriteria& p, const DataFilterCriteria& s) {
             EXPECT_EQ(p.noteLow, 0);
             EXPECT_EQ(p.channelLow, 0);
             EXPECT_EQ(s.noteLow, 60);
             EXPECT_EQ(s.channelLow, 4);
             EXPECT_EQ(s.includeControllers, 0);
             EXPECT_EQ(p.includeControllers, 1);
         },
         true,
         true},
    };
    for (const FilterCaseStruct& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh sets for each case, so nothing stored by one can satisfy the next. The model
        // writes into them, so they must outlive it.
        DataFilterCriteria primary, secondary;
        DataFilterModel model(primary, secondary);
        DataFilterModel::OkOutcome outcome{};
        for (const auto& change : c.oks) {
            // The form is read again before each OK, because the one before may have moved the
            // model to the secondary set; an older form would carry primary values into it.
            DataFilterFormStruct form = model.form();
            change(form);
            outcome = model.ok(form);
        }
        // Only the last OK's outcome is judged.
        EXPECT_EQ(outcome == DataFilterModel::OkOutcome::closed, c.closed);
        EXPECT_EQ(model.secondaryMode(), c.secondaryMode);
        c.check(primary, secondary);
    }
}

// The form shows what a set holds, so an old range comes back when its kind is checked again
// at the next opening.
TEST(DataFilterModel, NextOpeningShowsWhatWasStored) {
    DataFilterCriteria primary, secondary;
    primary.programLow = 20;
    // A range can sit in a set whose kind is off; the form must show the 20 with its box clear.
    primary.includePrograms = 0;
    primary.channelHigh = 9;
    DataFilterModel first(primary, secondary);
    DataFilterFormStruct form = first.form();
    EXPECT_FALSE(form.kinds[static_cast<int>(FilterKind::program)]);
    EXPECT_EQ(form.programLow, 20);
    EXPECT_EQ(form.channelHigh, 10);
    // Only the box changes. The form still carries the 20, so OK stores the old range again along
    // with the flag.
    form.kinds[static_cast<int>(FilterKind::program)] = true;
    first.ok(form);
    EXPECT_EQ(primary.includePrograms, 1);
    EXPECT_EQ(primary.programLow, 20);
    // A new model on the same sets starts with the primary one.
    DataFilterModel next(primary, secondary);
    EXPECT_FALSE(next.secondaryMode());
}
