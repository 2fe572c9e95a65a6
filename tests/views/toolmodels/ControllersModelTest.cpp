#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/ControllersModel.hpp"

namespace {

int rowNamed(const std::string& name) {
    for (int row = 0; row < kControllerRows; ++row)
        if (name == controllerRows()[std::size_t(row)].name) return row;
    return -1;
}

std::vector<int> bytesOf(const std::vector<MidiMessageStruct>& messages) {
    std::vector<int> bytes;
    for (const MidiMessageStruct& m : messages)
        bytes.insert(bytes.end(), {m.status, m.data1, m.data2});
    return bytes;
}

}  // namespace

// The messages of one Transmit for a chosen row, channel and the value the field shows.
TEST(ControllersModel, TransmitBuildsTheControlChanges) {
    struct Case {
        const char* row;
        int channel;
        int value;
        std::vector<int> bytes;
    } cases[] = {
        {"Volume (coarse)", 10, 63, {0xB9, 0x07, 0x3F}},
        {"All Notes Off", 1, 99, {0xB0, 0x7B, 0x00}},
        {"Bank Select", 16, 0, {0xBF, 0x00, 0x00}},
        {"Non-registered Parameter (coarse)", 1, 5, {0xB0, 0x63, 0x05}},
        {"Breath controller (fine)", 1, 63, {0xB0, 34, 63}},
        // Fine rows: the coarse controller with value div 128, then the fine one.
        {"Volume (fine)", 1, 16383, {0xB0, 7, 127, 0xB0, 39, 127}},
        {"Volume (fine)", 2, 200, {0xB1, 7, 1, 0xB1, 39, 72}},
        {"Non-registered Parameter (fine)", 1, 129, {0xB0, 99, 1, 0xB0, 98, 1}},
        {"Registered Parameter (fine)", 1, 130, {0xB0, 101, 1, 0xB0, 100, 2}},
    };
    for (const Case& c : cases) {
        ControllersModel model;
        ControllerValueFieldStruct field;
        const int row = rowNamed(c.row);
        ASSERT_GE(row, 0) << c.row;
        model.choose(row, field);
        const std::vector<MidiMessageStruct> messages = model.messages(7, c.channel, c.value);
        EXPECT_EQ(bytesOf(messages), c.bytes) << c.row << " " << c.value;
        for (const MidiMessageStruct& m : messages) EXPECT_EQ(m.instance, 7u);
    }
}

// The value field follows the row: coarse rows set 63, fine rows widen and keep the value,
// the rows without a value disable it; nothing can be sent before a row is chosen.
TEST(ControllersModel, ChoosingSetsTheValueField) {
    ControllersModel model;
    ControllerValueFieldStruct field;
    EXPECT_FALSE(model.canTransmit());
    EXPECT_TRUE(model.messages(1, 1, 63).empty());
    EXPECT_STREQ(model.helpText(), "Controllers");

    model.choose(rowNamed("Volume (coarse)"), field);
    EXPECT_EQ(field.value, 63);
    EXPECT_EQ(field.highest, 127);
    field.value = 100;
    model.choose(rowNamed("Volume (fine)"), field);
    EXPECT_EQ(field.value, 100);
    EXPECT_EQ(field.highest, 16383);
    EXPECT_TRUE(field.enabled);
    model.choose(rowNamed("All Sound Off"), field);
    EXPECT_FALSE(field.enabled);
    EXPECT_STREQ(model.helpText(),
                 "Mutes all sounding notes that were turned on by received Note On messages.");
    model.choose(rowNamed("Volume (coarse)"), field);
    EXPECT_EQ(field.value, 63);
    EXPECT_TRUE(field.enabled);
    model.choose(kControllerRows, field);
    EXPECT_EQ(model.chosenRow(), rowNamed("Volume (coarse)"));
}

// Every fine row's partner is a coarse row of the table.
TEST(ControllersModel, EveryFineRowHasItsCoarseController) {
    for (const ControllerRowStruct& row : controllerRows()) {
        if (row.mode != ControllerValueMode::fine) continue;
        const int coarse = coarseControllerOf(row.number);
        bool found = false;
        for (const ControllerRowStruct& other : controllerRows())
            found = found || (other.number == coarse && other.mode == ControllerValueMode::coarse);
        EXPECT_TRUE(found) << row.name;
    }
}
