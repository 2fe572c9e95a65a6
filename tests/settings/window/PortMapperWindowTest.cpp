/*
 * Checks the port mapper, which lists the MIDI ports and lets the user give each a name of their
 * own, kept under "Ports" in SEQUENCE.INI. A test that wants rows calls startMidi() before open(),
 * because open() hands the mapper the wrapper as it is at that moment. Names are edited in the
 * container's cells, and Ok or Cancel decides whether the file changes.
 */
#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "platform/profile/ProfileFormat.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "settings/IPortMapper.hpp"
#include "settings/SettingsTexts.hpp"
#include "tests/settings/window/SettingsWindowFixture.hpp"

using namespace settings;

namespace {

class PortMapperWindow : public SettingsWindowFixture {
  protected:
    void TearDown() override {
        mapper.reset();
        SettingsWindowFixture::TearDown();
    }
    IPortMapper& open(int screenWidth = 1280) {
        // The unique_ptr owns the mapper and auto-delete is turned off below, so a test can still
        // ask for result() after Ok or Cancel.
        mapper = std::make_unique<IPortMapper>(kPortMapperId, IWindow::desktopWindow(), nullptr,
                                               wrapper.get(), screenWidth);
        mapper->setAutoDeleteObject(false);
        mapper->initializePart();
        mapper->show();
        settle();
        return *mapper;
    }
    // The index must be below objectCount(). A record of another type makes the reference cast
    // throw, which fails the test.
    IPortObject& port(unsigned long index) {
        return dynamic_cast<IPortObject&>(*mapper->container().objectAt(index));
    }
    std::unique_ptr<IPortMapper> mapper;
};

}  // namespace

// Typing a name into the second port's cell and Ok store it under that port's 32-character
// name, blanks kept; the first port, not named, is stored empty.
TEST_F(PortMapperWindow, RenameInPlaceAndOk) {
    startMidi();
    open();
    ASSERT_EQ(mapper->container().objectCount(), 3u);
    EXPECT_EQ(port(1).number, "2");
    EXPECT_EQ(port(1).address, IString("MPU Beta").leftJustify(32));
    IUserInput::editCell(mapper->container(), port(1), mapper->nameColumn(), "Synth");
    settle();
    EXPECT_EQ(port(1).name, "Synth");
    saveScreenshotIfRequested(*mapper, "port-mapper");
    press(mapper->okButton());
    EXPECT_EQ(mapper->result(), 1u);
    // Parsing the raw file text shows the keys as they are stored: "MPU Beta" has 8 characters, so
    // 24 blanks must follow it to make 32.
    auto data = kestrune::profile::parseProfile(fileText("SEQUENCE.INI"), "SEQUENCE.INI");
    const auto* named = data.entry("Ports", "MPU Beta                        ");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->value, "Synth");
    ASSERT_NE(data.entry("Ports", IString("MPU Alpha").leftJustify(32).str()), nullptr);
    EXPECT_EQ(data.entry("Ports", IString("MPU Alpha").leftJustify(32).str())->value, "");
}

// Cancel drops an edited name and writes nothing; Edit edits the selected port's name in
// place, and starts nothing without a selection.
TEST_F(PortMapperWindow, CancelWritesNothing) {
    startMidi();
    {
        IProfile settings("SEQUENCE.INI");
        settings.addOrReplaceElementWithKey(IString("MPU Gamma").leftJustify(32), "Keys", "Ports");
    }
    // Taken after the setup above has written its entry, so any later difference comes from the
    // mapper.
    const std::string before = fileText("SEQUENCE.INI");
    open(800);
    EXPECT_EQ(mapper->buttonAreaWidth(), kCompactPortMapperButtonWidth);
    EXPECT_EQ(port(2).name, "Keys");
    press(mapper->editButton());
    EXPECT_FALSE(mapper->container().isEditing());
    IUserInput::selectRecord(mapper->container(), port(1));
    press(mapper->editButton());
    EXPECT_TRUE(mapper->container().isEditing());
    // Esc ends the edit that the button started, before another port's cell is edited.
    IUserInput::pressKey(mapper->container(), IKeyboardEvent::esc);
    settle();
    IUserInput::editCell(mapper->container(), port(0), mapper->nameColumn(), "Drums");
    settle();
    press(mapper->cancelButton());
    EXPECT_EQ(mapper->result(), 0u);
    EXPECT_EQ(fileText("SEQUENCE.INI"), before);
}

// Without MIDI the list is empty and Ok writes nothing.
TEST_F(PortMapperWindow, NoInstancesNoRows) {
    open();
    EXPECT_EQ(mapper->container().objectCount(), 0u);
    press(mapper->okButton());
    EXPECT_EQ(mapper->result(), 1u);
    EXPECT_FALSE(IProfile("SEQUENCE.INI").containsApplication("Ports"));
}
