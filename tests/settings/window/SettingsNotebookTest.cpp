/*
 * Works the settings notebook through its widgets and checks where each choice ends up: in the
 * engine and the MIDI wrapper, in the GridColorSettings record, or only in SEQUENCE.INI. A test
 * arranges the file with writeSettings() and calls startMidi() if it needs ports, both before
 * open(), since the pages show what was there when the notebook was opened. It then turns pages,
 * changes controls and presses Apply or Cancel. The last tests cover a damaged profile and a write
 * that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/recorder/AudioRecordingSettings.hpp"
#include "engine/transport/IMidiEngine.hpp"
#include "mainwin/ProgramResourceFiles.hpp"
#include "mainwin/StartupSettings.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "settings/Settings.hpp"
#include "settings/SettingsTexts.hpp"
#include "tests/settings/window/SettingsWindowFixture.hpp"

using namespace settings;

namespace {

class SettingsNotebook : public SettingsWindowFixture {
  protected:
    // The notebook was given plain pointers to the wrapper and the transport, so it is destroyed
    // before the base fixture is torn down.
    void TearDown() override {
        window.reset();
        SettingsWindowFixture::TearDown();
    }
    Settings& open() {
        // Without startMidi() the wrapper and transport are null here, which is the "MIDI off"
        // case. The colour record is the fixture's own, so a test can watch the notebook change
        // it.
        window = std::make_unique<Settings>(wrapper.get(), transport.get(), &colors, kSettingsId,
                                            IWindow::desktopWindow(), nullptr);
        window->setAutoDeleteObject(false);
        window->initializePart();
        window->show();
        IUserInput::activate(*window);
        settle();
        return *window;
    }
    const SettingsControls& c() const { return window->controls(); }
    void pickTab(unsigned long page) {
        IUserInput::pickTab(*c().notebook, page);
        settle();
    }
    // The profile object lives only for this call, so it is gone before open() or fileText() looks
    // at the file.
    void writeSettings(const std::function<void(IProfile&)>& arrange) {
        IProfile profile("SEQUENCE.INI");
        arrange(profile);
    }

    // Declared before `window`, so it is destroyed after the notebook that points to it.
    GridColorSettings colors;
    std::unique_ptr<Settings> window;
};

}  // namespace

// The tabs turn the pages; each page is pictured, the Connections page also compact with
// its narrower lists.
TEST_F(SettingsNotebook, TabsTurnTheSevenPages) {
    startMidi();
    writeSettings([](IProfile& p) {
        p.addOrReplaceElementWithKey(IString("MPU Beta").leftJustify(32), "Synth", "Ports");
        p.addOrReplaceElementWithKey("Input Port", "MPU Beta", "Connections");
        p.addOrReplaceElementWithKey("Output Port", "MPU Alpha", "Connections");
        p.addOrReplaceElementWithKey("Title Back", 0x808000, "Colors");
    });
    open();
    const char* names[] = {"metronome", "connections", "midi",    "colors",
                           "autostart", "audio",       "advanced"};
    ASSERT_EQ(c().notebook->pageCount(), 7u);
    EXPECT_EQ(c().notebook->tabText(3), "C~olors");
    for (unsigned long page = 0; page < 7; ++page) {
        pickTab(page);
        EXPECT_EQ(c().notebook->topPage(), long(page));
        saveScreenshotIfRequested(*window, IString("settings-") + names[page]);
    }
    // The list shows the port's name followed by the name given under "Ports". The saved "Input
    // Port" is the plain "MPU Beta", and it still selects this row.
    EXPECT_EQ(c().connections.input->itemText(1), "MPU Beta - Synth");
    EXPECT_EQ(c().connections.input->selection(), 1);
    EXPECT_EQ(c().connections.output->selection(), 0);
    EXPECT_EQ(c().connections.input->minimumSize(), kPortListSize);
    press(*c().help);
    EXPECT_EQ(window->helpWindow().currentPage(), kSettingsHelpPanel);
    // Released by hand because open() builds the new window before its assignment frees the old
    // one; otherwise two notebooks would exist together.
    window.reset();

    // The override has to be set before open(), as the sizes of the port lists are settled while
    // the notebook is built.
    IApplication::current().setScreenSizeOverride(ISize(800, 600));
    open();
    EXPECT_EQ(c().connections.output->minimumSize(), kCompactPortListSize);
    pickTab(1);
    saveScreenshotIfRequested(*window, "settings-connections-compact");
}

// Apply through the widgets: the engine takes the timer, the MIDI click (channel - 1) and
// the count-off at once, the wrapper the chosen ports by their instance names (an alias
// naming another port does not mislead it), and the window closes with 1.
TEST_F(SettingsNotebook, ApplyReachesTheEngineAndTheWrapper) {
    startMidi();
    writeSettings([](IProfile& p) {
        // "MPU Gamma" gets the name of another port as its alias. A lookup by alias would end at
        // the wrong instance; the wrapper checks below expect Gamma itself.
        p.addOrReplaceElementWithKey(IString("MPU Gamma").leftJustify(32), "MPU Alpha", "Ports");
    });
    open();
    pickTab(1);
    // Input row 1 is "MPU Beta" and output row 2 is "MPU Gamma".
    IUserInput::selectListRow(*c().connections.input, 1);
    IUserInput::selectListRow(*c().connections.output, 2);
    pickTab(0);
    typeInto(*c().metronome.channel, "14");
    typeInto(*c().metronome.note, "C5");
    typeInto(*c().metronome.volume, "70");
    typeInto(*c().metronome.countoff, "2");
    IUserInput::check(*c().metronome.playback);
    pickTab(6);
    typeInto(*c().advanced.timer, "12");
    typeInto(*c().advanced.division, "96");
    settle();
    EXPECT_EQ(c().metronome.note->value(), "C5");
    press(*c().apply);

    EXPECT_EQ(window->result(), 1u);
    EXPECT_FALSE(window->isVisible());
    IMidiEngine& engine = *transport->engine();
    EXPECT_EQ(engine.interval(), 12);
    EXPECT_EQ(engine.countOffBeats(), 2);
    EXPECT_FALSE(engine.metronome().isWaveClick());
    MidiMessageStruct pair[2];
    // The first message of the pair carries the typed values: channel 14 becomes 13 in the status
    // byte, 0x90 + 13 = 0x9D, the note C5 becomes 60, and volume 70 becomes the velocity.
    engine.metronome().clickPair(0, 500000, 0, pair);
    EXPECT_EQ(pair[0].status, 0x90 + 13);
    EXPECT_EQ(pair[0].data1, 60);
    EXPECT_EQ(pair[0].data2, 70);
    EXPECT_EQ(wrapper->inputInstance(), instanceOf("MPU Beta"));
    EXPECT_EQ(wrapper->outputInstance(), instanceOf("MPU Gamma"));
    // The division typed as "96" reaches the record as a number. No format was typed, so "MThd" is
    // what the page already showed.
    EXPECT_EQ(colors.division, 96);
    EXPECT_EQ(colors.fileFormat, "MThd");
    IProfile profile("SEQUENCE.INI");
    // The port is stored by its own name, not by the alias "MPU Alpha".
    EXPECT_EQ(profile.elementWithKey("Output Port", "Connections"), "MPU Gamma");
    EXPECT_EQ(profile.integerWithKey("MIDI Channel", "Metronome"), 14);
    EXPECT_EQ(profile.integerWithKey("Timer Sensitivity", "Advanced"), 12);
    EXPECT_EQ(profile.integerWithKey("Playback", "Metronome"), 1);
}

// "Use Speakers" disables the click's spins and enables the wave-file field at once; Apply
// then switches the engine to the wave click.
TEST_F(SettingsNotebook, SpeakersSwitchTheMetronomeFields) {
    startMidi();
    open();
    // Checks the starting state first, so that the changes after the radio button is chosen are
    // known to come from it.
    EXPECT_TRUE(c().metronome.midiOut->isSelected());
    EXPECT_FALSE(c().metronome.waveFile->isEnabled());
    EXPECT_TRUE(c().metronome.channel->isEnabled());
    IUserInput::chooseRadio(*c().metronome.speakers);
    settle();
    EXPECT_TRUE(c().metronome.waveFile->isEnabled());
    EXPECT_FALSE(c().metronome.channel->isEnabled());
    EXPECT_FALSE(c().metronome.note->isEnabled());
    EXPECT_FALSE(c().metronome.volume->isEnabled());
    press(*c().apply);
    EXPECT_TRUE(transport->engine()->metronome().isWaveClick());
    // The page's "metnome.wav" is the program's own METNOME.WAV.
    EXPECT_TRUE(programResourceFile("metnome.wav").endsWith("sounds/METNOME.WAV"));
    IProfile profile("SEQUENCE.INI");
    // Both radio buttons of the group have a key of their own, so switching has to write the "0"
    // as well as the "1".
    EXPECT_EQ(profile.elementWithKey("Speakers", "Metronome"), "1");
    EXPECT_EQ(profile.elementWithKey("MIDI Out", "Metronome"), "0");
}

// With MIDI off the port lists are empty; Apply stores every page (the ports keep their
// keys) and closes with 1.
TEST_F(SettingsNotebook, MidiOffApplyStoresOnly) {
    // No row can match this port, because the lists are empty. Apply must then leave the key
    // alone; writing the empty selection would lose the user's port.
    writeSettings(
        [](IProfile& p) { p.addOrReplaceElementWithKey("Input Port", "MPU old", "Connections"); });
    open();
    EXPECT_EQ(c().connections.input->count(), 0u);
    EXPECT_EQ(c().connections.output->count(), 0u);
    pickTab(2);
    IUserInput::chooseRadio(*c().midi.range1);
    press(*c().apply);
    EXPECT_EQ(window->result(), 1u);
    IProfile profile("SEQUENCE.INI");
    EXPECT_EQ(profile.elementWithKey("Input Port", "Connections"), "MPU old");
    EXPECT_EQ(profile.integerWithKey("Patch Range", "Patch Names"), 1);
    // These pages were never turned to, yet their sections are in the file after Apply.
    EXPECT_TRUE(profile.containsApplication("Metronome"));
    EXPECT_TRUE(profile.containsApplication("Audio Recording"));
}

// A spin repaints the selected column's button at once and sets the record's flag;
// Cancel clears the flag, writes nothing and closes with 0.
TEST_F(SettingsNotebook, CancelAfterAColourChange) {
    writeSettings([](IProfile& p) {
        p.addOrReplaceElementWithKey("Title Back", 0x808000, "Colors");
        p.addOrReplaceElementWithKey("Bank Fore", 0x000010, "Colors");
    });
    const std::string before = fileText("SEQUENCE.INI");
    open();
    pickTab(3);
    // The page opens on the title's background, and 0x808000 splits into red 0x80 = 128, green
    // 0x80 = 128 and blue 0.
    EXPECT_EQ(c().colors.red->value(), 128);
    EXPECT_EQ(c().colors.green->value(), 128);
    EXPECT_EQ(c().colors.blue->value(), 0);
    EXPECT_EQ(c().colors.wheel->color(), 0x808000u);
    // The column and the foreground button together choose the colour that the spins show, here
    // "Bank Fore" with 0x000010, so blue is 16.
    IUserInput::chooseRadio(*c().colors.columns[GridColorSettings::bank]);
    IUserInput::chooseRadio(*c().colors.foreground);
    settle();
    EXPECT_EQ(c().colors.blue->value(), 16);
    // Set back to 0 after the radio buttons, so that the 1 expected below can only come from
    // typing in the spin.
    colors.colorsChanged = 0;
    typeInto(*c().colors.red, "1");
    EXPECT_EQ(colors.colorsChanged, 1);
    // Red 1 over the old 0x000010 gives 0x010010: the other two components stay as they were.
    EXPECT_EQ(c().colors.columns[GridColorSettings::bank]->foregroundColor(),
              IColor::fromRGBLong(0x010010));
    EXPECT_EQ(c().colors.wheel->color(), 0x010010u);
    press(*c().cancel);
    EXPECT_EQ(window->result(), 0u);
    EXPECT_EQ(colors.colorsChanged, 0);
    EXPECT_EQ(fileText("SEQUENCE.INI"), before);
}

// A pick on the wheel sets the three spins to its components and paints the column.
TEST_F(SettingsNotebook, WheelPickSetsTheSpins) {
    // White is the starting colour, so a picked colour that differs from it proves that the wheel
    // took the click.
    writeSettings(
        [](IProfile& p) { p.addOrReplaceElementWithKey("Title Back", 0xFFFFFF, "Colors"); });
    open();
    pickTab(3);
    ColorsControls& colorsPage = const_cast<ColorsControls&>(c().colors);
    IUserInput::pickColor(*colorsPage.wheel, colorsPage.wheel->pointOfColor(1193046));
    settle();
    // The expectations use the colour the wheel reports after the pick, not the one asked for,
    // since a point on the wheel need not give exactly that colour.
    const unsigned long picked = colorsPage.wheel->color();
    EXPECT_NE(picked, 0xFFFFFFu);
    // The shift binds tighter than the mask, so this is (picked >> 16) & 0xFF; for 0x808000 it
    // would give 0x80, or 128.
    EXPECT_EQ(colorsPage.red->value(), long(picked >> 16 & 0xFF));
    EXPECT_EQ(colorsPage.green->value(), long(picked >> 8 & 0xFF));
    EXPECT_EQ(colorsPage.blue->value(), long(picked & 0xFF));
    EXPECT_EQ(colorsPage.columns[GridColorSettings::title]->backgroundColor(),
              IColor::fromRGBLong(std::uint32_t(picked)));
    EXPECT_EQ(colors.colorsChanged, 1);
}

// Thru, autostart windows and the audio format are only stored; the next start reads them.
TEST_F(SettingsNotebook, NextStartReadsThruAutostartAndAudio) {
    startMidi();
    open();
    pickTab(2);
    typeInto(*c().midi.thruChannel, "3");
    typeInto(*c().midi.thruVelocity, "100");
    pickTab(4);
    IUserInput::check(*c().autostart.mixer);
    IUserInput::check(*c().autostart.controllers);
    pickTab(5);
    IUserInput::chooseRadio(*c().audio.mono);
    IUserInput::chooseRadio(*c().audio.rate22);
    IUserInput::chooseRadio(*c().audio.bits8);
    press(*c().apply);
    // With the notebook gone, what is read below can only come from the file.
    window.reset();

    IProfile profile("SEQUENCE.INI");
    StartupSettingsStruct next = readStartupSettings(profile, 1024, isFirstRun(profile));
    EXPECT_EQ(next.thru.channel, 3);
    EXPECT_EQ(next.thru.velocity, 100u);
    // The same check() call leaves the mixer at 0 and the controllers at 1, so it toggles a box:
    // the mixer starts out checked and the controllers do not.
    EXPECT_EQ(next.autostart.mixer, 0);
    EXPECT_EQ(next.autostart.controllers, 1);
    // read() reports values it cannot use in this list, so an empty list means that the stored
    // audio settings were all accepted.
    std::vector<IString> problems;
    AudioRecordingSettings audio = AudioRecordingSettings::read(profile, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(audio.mode(), 1);
    EXPECT_EQ(audio.rate(), 22050);
    EXPECT_EQ(audio.bits(), 8);
}

// A damaged SEQUENCE.INI gives one message naming file and line, is kept beside byte for
// byte, and the notebook opens on its initial values.
TEST_F(SettingsNotebook, DamagedProfileOpensOnInitialValues) {
    const std::string damaged = "#kestrune-profile 1\n[Metronome]\nVolume=#100\ngarbled\n";
    writeFile("SEQUENCE.INI", damaged);
    open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.str().find(pathOf("SEQUENCE.INI")), std::string::npos);
    EXPECT_NE(boxes[0].text.str().find("line 4"), std::string::npos);
    EXPECT_EQ(fileText("SEQUENCE.INI.damaged"), damaged);
    // Volume is 65 and not the 100 from the good third line: one bad line makes the whole file
    // count as unread, not just the part after it.
    EXPECT_EQ(c().metronome.volume->value(), 65);
    EXPECT_EQ(c().metronome.note->value(), "C#1");
    EXPECT_EQ(c().advanced.division->value(), "480");
}

// A write that cannot reach the disk says so; the file stays as it was and the window open.
TEST_F(SettingsNotebook, FailedWriteSaysSoAndKeepsTheFile) {
    const std::filesystem::path dir = m_dir / "private";
    std::filesystem::create_directories(dir);
    // The profile moves to a subdirectory, so it can be taken away later without disturbing the
    // rest of m_dir.
    setenv("KESTRUNE_CONFIG_DIR", dir.c_str(), 1);
    writeSettings([](IProfile& p) { p.addOrReplaceElementWithKey("Volume", 100, "Metronome"); });
    const std::string before = fileText("private/SEQUENCE.INI");
    // Makes sure that the file was really written; two empty texts would also compare equal at the
    // end.
    ASSERT_NE(before.find("Volume"), std::string::npos);
    open();
    std::filesystem::rename(dir, m_dir / "away");
    // A plain file now has the directory's name, so no path below it can be opened or created.
    // Unlike removed write permission, this also stops a privileged user.
    writeFile("private", "a file where the directory was");
    press(*c().apply);
    ASSERT_FALSE(boxes.empty());
    // rfind with position 0 matches only at the start, so the message must begin with this text
    // and may go on with details.
    EXPECT_EQ(boxes.back().text.str().rfind(kWriteFailedText, 0), 0u) << boxes.back().text;
    EXPECT_NE(window->result(), 1u);
    EXPECT_TRUE(window->isVisible());
    // `dir` names the plain file at this point. It has to go first, since a directory cannot be
    // renamed onto a file.
    std::filesystem::remove(dir);
    std::filesystem::rename(m_dir / "away", dir);
    EXPECT_EQ(fileText("private/SEQUENCE.INI"), before);
    // The notebook is released while the variable still points to its own directory; then the
    // variable goes back to m_dir for the teardown.
    window.reset();
    setenv("KESTRUNE_CONFIG_DIR", m_dir.c_str(), 1);
}
