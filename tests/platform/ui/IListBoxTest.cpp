#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"
#include "platform/ui/IListBox.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

struct Box {
    explicit Box(IWindow& canvas, const IListBox::Style& style = IListBox::defaultStyle())
        : box(10, &canvas, &canvas, IRectangle(IPoint(10, 10), ISize(220, 200)), style) {
        for (const char* name : {"Bank Select", "Modulation Wheel (coarse)", "Breath controller",
                                 "Foot Pedal", "Portamento Time"})
            box.addAsLast(name);
        settle();
    }
    IListBox box;
};

}  // namespace

// A row chosen by the user or the program is the selection and notifies select; opening a
// row by double click or Enter notifies enter with the row.
TEST(IListBox, SelectAndEnterNotify) {
    Stage stage;
    Box b(stage.canvas);
    Notes notes(b.box);
    EXPECT_EQ(b.box.selection(), IListBox::notFound);

    b.box.select(3);
    settle();
    EXPECT_EQ(b.box.selection(), 3);
    EXPECT_EQ(notes.count(IListBox::selectId), 1);

    IUserInput::selectListRow(b.box, 1);
    EXPECT_EQ(b.box.selection(), 1);
    EXPECT_FALSE(b.box.isSelected(3));
    EXPECT_EQ(notes.count(IListBox::selectId), 2);

    IUserInput::doubleClickListRow(b.box, 4);
    EXPECT_EQ(notes.data(IListBox::enterId), std::vector<unsigned long>{4});
    b.box.setFocus();
    IUserInput::pressKey(b.box, IKeyboardEvent::enter);
    EXPECT_EQ(notes.data(IListBox::enterId), (std::vector<unsigned long>{4, 4}));
}

// In a multiple-selection box each click toggles its row.
TEST(IListBox, MultipleSelectionToggles) {
    Stage stage;
    Box b(stage.canvas, IListBox::defaultStyle() | IListBox::multipleSelect);
    IUserInput::selectListRow(b.box, 0);
    IUserInput::selectListRow(b.box, 2);
    IUserInput::selectListRow(b.box, 4);
    IUserInput::selectListRow(b.box, 2);
    EXPECT_EQ(b.box.selectedIndexes(), (std::vector<unsigned long>{0, 4}));
}

// Removing lines keeps the others in order; removeAll leaves no selection.
TEST(IListBox, RemoveKeepsOrder) {
    Stage stage;
    Box b(stage.canvas);
    b.box.remove(1).add(0, "first").setItemText(5, "last");
    settle();
    ASSERT_EQ(b.box.count(), 5u);
    EXPECT_EQ(b.box.itemText(0), "first");
    EXPECT_EQ(b.box.itemText(2), "Breath controller");
    EXPECT_EQ(b.box.itemText(4), "Portamento Time");
    b.box.setItemText(4, "last");
    b.box.select(2);
    settle();
    EXPECT_EQ(b.box.itemText(4), "last");
    b.box.removeAll();
    settle();
    EXPECT_EQ(b.box.count(), 0u);
    EXPECT_EQ(b.box.selection(), IListBox::notFound);
}
