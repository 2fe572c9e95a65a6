#include <gtest/gtest.h>

#include <memory>

#include "ControlTestSupport.hpp"
#include "platform/ui/ICnrHandler.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

// A row of bar and tempo, counting its opens and its deletion.
struct Row : IContainerObject {
    Row(const char* b, const char* t, int* deletions) : bar(b), tempo(t), deleted(deletions) {}
    ~Row() override {
        if (deleted) ++*deleted;
    }
    void open(IContainerControl* container) override {
        ++opened;
        openedIn = container;
    }
    IString bar, tempo;
    int opened = 0;
    IContainerControl* openedIn = nullptr;
    int* deleted;
};

struct TempoList {
    explicit TempoList(IWindow& canvas,
                       const IContainerControl::Style& style = IContainerControl::defaultStyle())
        : container(10, &canvas, &canvas, IRectangle(IPoint(10, 10), ISize(200, 250)), style) {
        barColumn.setHeadingText("Bar").setDisplayWidth(72);
        tempoColumn.setHeadingText("Tempo ").setDisplayWidth(75);
        container.addColumn(&barColumn).addColumn(&tempoColumn);
        for (auto [b, t] :
             {std::pair{"   1", "120"}, {"   5", "90"}, {"   9", "151"}, {"  17", "60"}})
            rows.push_back(add(b, t));
        settle();
    }
    Row* add(const char* b, const char* t) {
        auto* row = new Row(b, t, &deleted);
        container.addObject(row);
        return row;
    }
    IContainerControl container;
    IContainerColumn barColumn{&Row::bar};
    IContainerColumn tempoColumn{&Row::tempo};
    std::vector<Row*> rows;
    int deleted = 0;
};

class TakesEnter : public ICnrHandler {
  public:
    IContainerObject* entered = nullptr;

  protected:
    bool enter(ICnrEnterEvent& event) override {
        entered = event.object();
        return true;
    }
};

}  // namespace

// Enter and a double click run the record's open action, unless a container handler takes
// the enter first.
TEST(IContainerControl, EnterAndDoubleClickOpenTheRecord) {
    Stage stage;
    TempoList list(stage.canvas);
    IUserInput::openRecord(list.container, *list.rows[2]);
    EXPECT_EQ(list.rows[2]->opened, 1);
    EXPECT_EQ(list.rows[2]->openedIn, &list.container);
    IUserInput::pressEnterOnRecord(list.container, *list.rows[1]);
    EXPECT_EQ(list.rows[1]->opened, 1);
    EXPECT_EQ(list.container.cursoredObject(), list.rows[1]);

    TakesEnter handler;
    handler.handleEventsFor(&list.container);
    IUserInput::openRecord(list.container, *list.rows[3]);
    EXPECT_EQ(handler.entered, list.rows[3]);
    EXPECT_EQ(list.rows[3]->opened, 0);
    saveScreenshotIfRequested(stage.frame, "control-container");
}

// Single selection keeps one row; multiple selection collects rows, and the removal of the
// selected rows deletes exactly those, keeping the rest in order.
TEST(IContainerControl, SelectionAndRemovalOfTheSelected) {
    Stage stage;
    {
        TempoList single(stage.canvas);
        IUserInput::selectRecord(single.container, *single.rows[0]);
        IUserInput::selectRecord(single.container, *single.rows[2], true);
        EXPECT_EQ(single.container.selectedObjects(),
                  std::vector<IContainerObject*>{single.rows[2]});
    }
    TempoList list(stage.canvas,
                   IContainerControl::defaultStyle() | IContainerControl::multipleSelection);
    Notes notes(list.container);
    IUserInput::selectRecord(list.container, *list.rows[3]);
    IUserInput::selectRecord(list.container, *list.rows[1], true);
    EXPECT_EQ(list.container.selectedObjects(),
              (std::vector<IContainerObject*>{list.rows[1], list.rows[3]}));
    EXPECT_GE(notes.count(IContainerControl::selectId), 2);

    list.container.deleteSelectedObjects();
    EXPECT_EQ(list.deleted, 2);
    ASSERT_EQ(list.container.objectCount(), 2u);
    EXPECT_EQ(list.container.objectAt(0), list.rows[0]);
    EXPECT_EQ(list.container.objectAt(1), list.rows[2]);
    EXPECT_TRUE(list.container.selectedObjects().empty());
}

// Extended selection: a plain click chooses one row, Ctrl adds rows to it.
TEST(IContainerControl, ExtendedSelectionAddsWithCtrl) {
    Stage stage;
    TempoList list(stage.canvas,
                   IContainerControl::defaultStyle() | IContainerControl::extendedSelection);
    IUserInput::selectRecord(list.container, *list.rows[3]);
    IUserInput::selectRecord(list.container, *list.rows[1], true);
    EXPECT_EQ(list.container.selectedObjects(),
              (std::vector<IContainerObject*>{list.rows[1], list.rows[3]}));
    IUserInput::selectRecord(list.container, *list.rows[0]);
    EXPECT_EQ(list.container.selectedObjects(), std::vector<IContainerObject*>{list.rows[0]});
    list.container.setSelected(list.rows[2]);
    EXPECT_EQ(list.container.selectedObjects(),
              (std::vector<IContainerObject*>{list.rows[0], list.rows[2]}));
}

// Records go in order, after a given record too; a record the program deletes leaves the
// container, and the container deletes the rest when it goes.
TEST(IContainerControl, OwnsItsRecordsInOrder) {
    Stage stage;
    int deleted = 0;
    {
        TempoList list(stage.canvas);
        auto* inserted = new Row("   3", "100", &list.deleted);
        list.container.addObjectAfter(inserted, list.rows[0]);
        EXPECT_EQ(list.container.objectAt(1), inserted);
        delete list.rows[1];
        EXPECT_EQ(list.container.objectCount(), 4u);
        EXPECT_FALSE(list.container.containsObject(list.rows[1]));
        list.container.disableUpdate();
        for (int i = 0; i < 100; ++i) list.add("  99", "120");
        list.container.enableUpdate();
        EXPECT_EQ(list.container.objectCount(), 104u);
        list.deleted = 0;
        deleted = 0;
        list.rows.clear();
        // The list's own counter goes with it; count what the container deletes.
        for (unsigned long i = 0; i < list.container.objectCount(); ++i)
            static_cast<Row*>(list.container.objectAt(i))->deleted = &deleted;
    }
    EXPECT_EQ(deleted, 104);
}

namespace {

// A key column whose end-edit hook refuses anything but digits and opens the edit again.
struct DrumRecord : IContainerObject {
    IString name = "(Empty)", key = "36", keyName = "C2";
};

class KeyCheck : public ICnrEditHandler {
  public:
    IContainerColumn* keyColumn = nullptr;
    int ends = 0, refused = 0;

  protected:
    bool endEdit(ICnrEndEditEvent& event) override {
        ++ends;
        if (event.column() != keyColumn) return false;
        auto* record = static_cast<DrumRecord*>(event.object());
        if (!record->key.isDigits()) {
            ++refused;
            event.container().editObject(record, keyColumn);
            return true;
        }
        record->keyName = IString("key ") + record->key;
        event.container().refreshObjects();
        return true;
    }
};

struct DrumList {
    explicit DrumList(IWindow& canvas,
                      const IContainerControl::Style& style = IContainerControl::defaultStyle())
        : container(10, &canvas, &canvas, IRectangle(IPoint(10, 10), ISize(300, 200)), style) {
        name.setHeadingText("Instrument Name").setDisplayWidth(140);
        key.setHeadingText("Key").setDisplayWidth(50);
        keyName.setHeadingText("Key Name").setDisplayWidth(70);
        name.enableDataUpdate();
        key.enableDataUpdate();
        container.addColumn(&name).addColumn(&key).addColumn(&keyName);
        for (int i = 0; i < 3; ++i) container.addObject(records[i] = new DrumRecord);
        settle();
    }
    IContainerControl container;
    IContainerColumn name{&DrumRecord::name}, key{&DrumRecord::key}, keyName{&DrumRecord::keyName};
    DrumRecord* records[3];
};

}  // namespace

// Typing into a writeable cell stores the text in the record, and the end-edit hook sees
// it; the hook may open the edit again, and the next typing then goes into that cell.
TEST(IContainerControl, InPlaceEditStoresTextAndCallsTheHook) {
    Stage stage(ISize(400, 300));
    DrumList list(stage.canvas);
    KeyCheck check;
    check.keyColumn = &list.key;
    check.handleEventsFor(&list.container);

    IUserInput::editCell(list.container, *list.records[1], list.name, "Kick");
    EXPECT_EQ(list.records[1]->name, "Kick");
    EXPECT_EQ(check.ends, 1);

    IUserInput::editCell(list.container, *list.records[2], list.key, "12a");
    EXPECT_EQ(list.records[2]->key, "12a");
    EXPECT_EQ(check.refused, 1);
    EXPECT_TRUE(list.container.isEditing());
    IUserInput::editCell(list.container, *list.records[2], list.key, "38");
    EXPECT_EQ(list.records[2]->key, "38");
    EXPECT_EQ(list.records[2]->keyName, "key 38");
    EXPECT_FALSE(list.container.isEditing());
}

// One cell edited twice running (it is current the second time), and emptied.
TEST(IContainerControl, SameCellEditsAgainAndEmpties) {
    Stage stage(ISize(400, 300));
    DrumList list(stage.canvas);
    for (const char* text : {"40", "41", ""}) {
        IUserInput::editCell(list.container, *list.records[0], list.key, text);
        settle();
        EXPECT_EQ(list.records[0]->key, text);
        EXPECT_FALSE(list.container.isEditing()) << text;
    }
}

// A column that is not writeable, and every column of a read-only container, refuse edits.
TEST(IContainerControl, ReadOnlyRefusesEdits) {
    Stage stage(ISize(400, 300));
    DrumList writable(stage.canvas);
    EXPECT_FALSE(writable.container.editObject(writable.records[0], &writable.keyName));
    IUserInput::editCell(writable.container, *writable.records[0], writable.keyName, "X");
    EXPECT_EQ(writable.records[0]->keyName, "C2");

    DrumList readOnly(stage.canvas,
                      IContainerControl::defaultStyle() | IContainerControl::readOnly);
    EXPECT_FALSE(readOnly.container.editObject(readOnly.records[0], &readOnly.name));
    IUserInput::editCell(readOnly.container, *readOnly.records[0], readOnly.name, "X");
    EXPECT_EQ(readOnly.records[0]->name, "(Empty)");
}
