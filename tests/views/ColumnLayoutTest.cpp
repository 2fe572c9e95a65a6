#include <gtest/gtest.h>

#include <vector>

#include "views/ColumnLayout.hpp"
#include "views/EventListTexts.hpp"

namespace {

ColumnLayout eventListColumns() {
    ColumnLayout layout;
    for (const EventListColumnStruct& c : kEventListColumns)
        layout.addColumn(c.x, c.width, c.textFlags);
    return layout;
}

std::vector<std::string> strings(const std::vector<IString>& fields) {
    std::vector<std::string> out;
    for (const IString& f : fields) out.emplace_back(f.c_str());
    return out;
}

}  // namespace

// Each edge lies half-way into the gap to the next column; the last one 10 past its end, or
// pulled back by half of a negative gap.
TEST(ColumnLayout, RightEdgesFollowTheGapRule) {
    const ColumnLayout layout = eventListColumns();
    std::vector<int> edges;
    for (const ListBoxColumn& c : layout.columns()) edges.push_back(c.rightEdge);
    EXPECT_EQ(edges, (std::vector<int>{82, 117, 215, 272, 377, 412, 545, 495}));
    EXPECT_EQ(layout.itemWidth(ColumnLayout::columnLines), 495);
    EXPECT_EQ(layout.itemWidth(ColumnLayout::plain), 540);

    ColumnLayout one;
    one.addColumn(0, 80, 0);
    EXPECT_EQ(one.columns()[0].rightEdge, 90);
    EXPECT_EQ(ColumnLayout().itemWidth(ColumnLayout::columnLines), 0);
}

// A doubled separator is one literal separator in its field; trailing blanks go, leading
// ones stay; missing fields are empty and extra ones are dropped.
TEST(ColumnLayout, SplitsFieldsOfARow) {
    ColumnLayout three;
    three.addColumn(0, 10, 0);
    three.addColumn(20, 10, 0);
    three.addColumn(40, 10, 0);
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"a~~b ~ c", {"a~b", " c", ""}},
        {"x   ~  y  ~z~extra~more", {"x", "  y", "z"}},
        {"", {"", "", ""}},
        {"~~", {"~", "", ""}},
        {"a~~~b", {"a~", "b", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strings(three.splitFields(c.text, '~')), c.fields) << c.text;
    EXPECT_TRUE(ColumnLayout().splitFields("a~b", '~').empty());
}
