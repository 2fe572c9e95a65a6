#include <gtest/gtest.h>

#include <chrono>

#include "platform/profile/IProfile.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "settings/DrumLists.hpp"
#include "settings/IDrumMapper.hpp"
#include "settings/IDrumObject.hpp"
#include "tests/settings/window/SettingsWindowFixture.hpp"

namespace {

constexpr const char* kDefault = "MIDI Default Percussion List";

class DrumMapperWindow : public SettingsWindowFixture {
  protected:
    void TearDown() override {
        mapper.reset();
        SettingsWindowFixture::TearDown();
    }
    IDrumMapper& open(int screenWidth = 1280) {
        IApplication::current().setScreenSizeOverride(ISize(screenWidth, screenWidth * 3 / 4));
        mapper = std::make_unique<IDrumMapper>(16200, IWindow::desktopWindow(), nullptr,
                                               wrapper.get(), screenWidth);
        mapper->setAutoDeleteObject(false);
        mapper->initializePart();
        mapper->show();
        settle();
        return *mapper;
    }
    long rowOf(const char* name) const {
        for (unsigned long i = 0; i < mapper->lists().count(); ++i)
            if (mapper->lists().itemText(i) == name) return long(i);
        return -1;
    }
    void pickList(const char* name) {
        ASSERT_GE(rowOf(name), 0) << name;
        IUserInput::selectListRow(mapper->lists(), unsigned(rowOf(name)));
        settle();
    }
    IDrumObject& recordWithKey(const char* key) const {
        for (unsigned long i = 0; i < mapper->container().objectCount(); ++i)
            if (mapper->recordAt(i)->key == key) return *mapper->recordAt(i);
        ADD_FAILURE() << "no record with key " << key;
        return *mapper->recordAt(0);
    }
    void editCell(IDrumObject& record, IContainerColumn& column, const IString& text) {
        IUserInput::editCell(mapper->container(), record, column, text);
        settle();
    }
    void typeName(const IString& text) {
        mapper->nameField().setFocus();
        settle();
        IUserInput::typeText(mapper->nameField(), text);
        settle();
    }
    // Every answered box in order.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes) texts.push_back(box.text.str());
        return texts;
    }
    std::unique_ptr<IDrumMapper> mapper;
};

}  // namespace

// The editor opens modally as window 16200 "Drum Map" and writes the default list into an
// empty DRUMS.INI first.
TEST_F(DrumMapperWindow, OpensModallyOverTheDefaultList) {
    int shown = 0;
    modalAnswer = [&](IFrameWindow& frame) -> unsigned long {
        ++shown;
        EXPECT_EQ(frame.id(), 16200u);
        EXPECT_EQ(frame.title(), "Drum Map");
        auto& drums = dynamic_cast<IDrumMapper&>(frame);
        EXPECT_EQ(drums.lists().count(), 1u);
        EXPECT_EQ(drums.lists().itemText(0), kDefault);
        EXPECT_FALSE(drums.editArea().isEnabled());
        EXPECT_FALSE(drums.nameField().isWriteable());
        return 0;
    };
    showDrumMapper(nullptr, nullptr, 1280);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(IProfile("DRUMS.INI").numberOfKeys(kDefault), 47u);
}

// A DRUMS.INI that is no profile is named in a message and no editor opens.
TEST_F(DrumMapperWindow, DamagedFileOpensNoEditor) {
    writeFile("DRUMS.INI", "this is not a profile\n");
    int shown = 0;
    modalAnswer = [&](IFrameWindow&) -> unsigned long { return ++shown, 0; };
    showDrumMapper(nullptr, nullptr, 1280);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.str().find("DRUMS.INI"), std::string::npos);
    EXPECT_EQ(fileText("DRUMS.INI"), "this is not a profile\n");
}

// ~Add (a name takes at most 50 characters), the name Jazz Kit typed, key 36 renamed Kick
// in place, Save: 47 keys, 46 of them "(Empty)", the name last in the list box and the list
// closed.
TEST_F(DrumMapperWindow, AddEditInPlaceAndSave) {
    open();
    press(mapper->addButton());
    EXPECT_TRUE(mapper->editArea().isEnabled());
    EXPECT_TRUE(mapper->nameField().isWriteable());
    ASSERT_EQ(mapper->container().objectCount(), 47u);
    EXPECT_EQ(mapper->recordAt(0)->instrumentName, "(Empty)");
    EXPECT_EQ(mapper->recordAt(0)->keyName, "B2");
    typeName(IString(std::string(60, 'x')));
    EXPECT_EQ(mapper->nameField().text().length(), 50u);
    mapper->nameField().setText("");
    typeName("Jazz Kit");
    editCell(recordWithKey("36"), mapper->nameColumn(), "Kick");
    EXPECT_EQ(recordWithKey("36").instrumentName, "Kick");
    press(mapper->saveButton());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    IProfile drums("DRUMS.INI");
    ASSERT_EQ(drums.numberOfKeys("Jazz Kit"), 47u);
    EXPECT_EQ(drums.elementWithKey("36", "Jazz Kit"), "Kick");
    EXPECT_EQ(drums.elementWithKey("37", "Jazz Kit"), "(Empty)");
    ASSERT_EQ(mapper->lists().count(), 2u);
    EXPECT_EQ(mapper->lists().itemText(1), "Jazz Kit");
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::none);
    EXPECT_FALSE(mapper->editArea().isEnabled());
    EXPECT_EQ(mapper->container().objectCount(), 0u);
    EXPECT_EQ(mapper->nameField().text(), "");
    EXPECT_FALSE(mapper->nameField().isWriteable());
}

// A key typed in place: a bad one gets its message and the key is edited again; a good
// one shows its note name; an emptied one changes nothing.
TEST_F(DrumMapperWindow, KeyEditsAreChecked) {
    struct Case {
        const char* typed;
        const char* message;  // null: none
        const char* keyName;  // after the edit (and a good key typed after a bad one)
    } const cases[] = {
        {"12a", "Key must be numeric", "D#3"},
        {"-5", "Key must be numeric", "D#3"},
        {"200", "Key range is 0 - 127", "D#3"},
        {"60", nullptr, "C5"},
        {"007", nullptr, "G0"},
        {"", nullptr, "D#3"},
    };
    open();
    pickList(kDefault);
    press(mapper->editListButton());
    for (const Case& c : cases) {
        boxes.clear();
        IDrumObject& record = *mapper->recordAt(4);  // key 39 (D#3) when opened
        editCell(record, mapper->keyColumn(), c.typed);
        if (c.message) {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message}) << c.typed;
            EXPECT_TRUE(mapper->container().isEditing()) << c.typed;
            // The user types a good key into the editor that was opened again.
            editCell(record, mapper->keyColumn(), "39");
            EXPECT_FALSE(mapper->container().isEditing()) << c.typed;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.typed;
            EXPECT_EQ(record.key, c.typed);
        }
        EXPECT_EQ(record.keyName, c.keyName) << c.typed;
        if (!c.message && *c.typed) editCell(record, mapper->keyColumn(), "39");
    }
}

// Without a selected list, list ~Edit, ~Del and De~f say "Nothing selected" and change
// nothing.
TEST_F(DrumMapperWindow, ListButtonsNeedASelection) {
    open();
    for (IPushButton* button :
         {&mapper->editListButton(), &mapper->deleteButton(), &mapper->defaultButton()}) {
        boxes.clear();
        press(*button);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nothing selected"}) << button->text();
    }
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::none);
    EXPECT_FALSE(IProfile("SEQUENCE.INI").containsApplication("Drum Grid"));
}

// ~Del refuses the default list; any other is asked about: No keeps it, Yes removes it
// from the file and the box, says "Patch removed" and closes the open list.
TEST_F(DrumMapperWindow, DeleteAsksFirst) {
    {
        IProfile drums("DRUMS.INI");
        loadDefaultPatches(drums);
        drums.addOrReplaceElementWithKey("38", "Snare", "Rock");
    }
    open();
    pickList(kDefault);
    press(mapper->deleteButton());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Cannot delete default patch list"});

    pickList("Rock");
    press(mapper->editListButton());
    boxes.clear();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    press(mapper->deleteButton());
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"Do you really want to delete this patch list?"});
    EXPECT_TRUE(IProfile("DRUMS.INI").containsApplication("Rock"));
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::existing);

    boxes.clear();
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text == "Patch removed" ? IMessageBox::ok : IMessageBox::yes;
    };
    press(mapper->deleteButton());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Do you really want to delete this patch list?",
                                                    "Patch removed"}));
    EXPECT_FALSE(IProfile("DRUMS.INI").containsApplication("Rock"));
    EXPECT_EQ(rowOf("Rock"), -1);
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::none);
    EXPECT_EQ(mapper->container().objectCount(), 0u);
    EXPECT_FALSE(mapper->editArea().isEnabled());
}

// De~f names the selected list in SEQUENCE.INI and says so.
TEST_F(DrumMapperWindow, DefaultGoesToSequenceIni) {
    {
        IProfile drums("DRUMS.INI");
        drums.addOrReplaceElementWithKey("38", "Snare", "Rock");
    }
    open();
    pickList("Rock");
    press(mapper->defaultButton());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Rock is now the default drum list"});
    EXPECT_EQ(IProfile("SEQUENCE.INI").elementWithKey("Default", "Drum Grid"), "Rock");
}

// An opened list is written anew from its records: a key changed from 36 to 37 leaves no
// key 36 (of the two records of key 37 the later one's name stays); the name field shows the list's
// name and cannot be changed.
TEST_F(DrumMapperWindow, EditedListIsRewritten) {
    open();
    pickList(kDefault);
    press(mapper->editListButton());
    EXPECT_EQ(mapper->nameField().text(), kDefault);
    EXPECT_FALSE(mapper->nameField().isWriteable());
    ASSERT_EQ(mapper->container().objectCount(), 47u);
    saveScreenshotIfRequested(*mapper, "drum-map");
    editCell(recordWithKey("36"), mapper->keyColumn(), "37");
    EXPECT_EQ(mapper->recordAt(1)->keyName, "C#3");
    press(mapper->saveButton());
    EXPECT_TRUE(boxes.empty());
    IProfile drums("DRUMS.INI");
    EXPECT_FALSE(drums.containsKeyName("36", kDefault));
    EXPECT_EQ(drums.elementWithKey("37", kDefault), "Side Stick");
    EXPECT_EQ(drums.numberOfKeys(kDefault), 46u);
    EXPECT_EQ(mapper->lists().count(), 1u);
}

// Save of a new list refuses an empty name and an emptied key with a message and keeps
// the list open; a name in use is asked about, No keeps everything, Yes replaces it.
TEST_F(DrumMapperWindow, SaveRefusesAndAsks) {
    open();
    press(mapper->addButton());
    const std::string before = fileText("DRUMS.INI");
    press(mapper->saveButton());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"You must enter a name for this drum list"});

    typeName("Rock");
    editCell(recordWithKey("40"), mapper->keyColumn(), "");
    boxes.clear();
    press(mapper->saveButton());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Every instrument needs a key"});
    EXPECT_TRUE(mapper->container().isEditing());
    editCell(*mapper->recordAt(5), mapper->keyColumn(), "40");
    EXPECT_EQ(fileText("DRUMS.INI"), before);
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::newList);
    EXPECT_TRUE(mapper->editArea().isEnabled());

    boxes.clear();
    mapper->nameField().setText("");
    typeName(kDefault);
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    press(mapper->saveButton());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"This drum list already exists - Overwrite?"});
    EXPECT_EQ(fileText("DRUMS.INI"), before);
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::newList);

    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    press(mapper->saveButton());
    IProfile drums("DRUMS.INI");
    EXPECT_EQ(drums.elementWithKey("36", kDefault), "(Empty)");
    EXPECT_EQ(mapper->lists().count(), 1u);
    EXPECT_EQ(mapper->openState(), settings::DrumMapModel::OpenState::none);
}

// The compact layout fits an 800 x 600 screen.
TEST_F(DrumMapperWindow, CompactLayoutFitsSmallScreens) {
    open(800);
    pickList(kDefault);
    press(mapper->editListButton());
    saveScreenshotIfRequested(*mapper, "drum-map-compact");
    EXPECT_LE(mapper->size().height(), 600);
    EXPECT_LE(mapper->size().width(), 800);
}

// ~Trans sends the cursored record's key as a note-on on channel 10 at full velocity, and
// its note-off about 200 ms later; record ~Edit opens the record's name for editing.
TEST_F(DrumMapperWindow, TransmitSendsNoteAndTimedNoteOff) {
    startMidi();
    open();
    pickList(kDefault);
    press(mapper->editListButton());
    IDrumObject& snare = recordWithKey("38");
    IUserInput::selectRecord(mapper->container(), snare);
    settle();
    backend->clearLog();
    press(mapper->transmitButton());
    ASSERT_TRUE(backend->waitForLog(2, std::chrono::seconds(5)));
    const std::vector<RtMidiLogEntry> log = backend->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0x99, 38, 127}));
    EXPECT_EQ(log[1].bytes, (std::vector<std::uint8_t>{0x89, 38, 0}));
    EXPECT_GE(log[1].clockMs - log[0].clockMs, 200u);
    EXPECT_EQ(log[0].port, log[1].port);

    press(mapper->editRecordButton());
    EXPECT_TRUE(mapper->container().isEditing());
    IUserInput::typeText(mapper->container(), "Rim");
    IUserInput::pressKey(mapper->container(), IKeyboardEvent::newLine);
    settle();
    EXPECT_EQ(snare.instrumentName, "Rim");
}
