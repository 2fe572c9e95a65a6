/*
 * Builds the notebook's widgets and moves values between them and SettingsPagesStruct. The
 * constructor creates each page with its starting values, then attaches the pages to the notebook
 * and adds the button row. show() puts a structure into the widgets and read() takes one back out,
 * so a field added to one normally needs its counterpart in the other. Colours are the exception:
 * they pass through Settings and its colour page. The widgets raise no actions of their own here;
 * Settings connects them afterwards.
 */
#include "settings/SettingsControls.hpp"

#include <algorithm>

#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

namespace {

constexpr unsigned long kClientId = 0x8008;
// The pages take 201 to 207 above kSettingsId and the button canvas 210. The controls' own offsets
// run from 3 to 104, so the ranges do not meet.
constexpr unsigned long kPageIdBase = kSettingsId + 200;  // the pages' canvases
constexpr unsigned long kButtonCanvasId = kSettingsId + 210;
constexpr ISize kSpinSize{64, 24};
constexpr ISize kWaveFieldSize{330, 24};
constexpr ISize kPatchBoxSize{250, 150};
constexpr ISize kNotebookSize{kSettingsSize.width(), 390};
const IColor kPageGrey(204, 204, 204);

// The same window serves as parent and owner, and n is an offset from kSettingsId that must be
// unique in the notebook.
template <class Control>
std::unique_ptr<Control> make(unsigned long n, IWindow* parent) {
    return std::make_unique<Control>(kSettingsId + n, parent, parent);
}

std::unique_ptr<IStaticText> label(unsigned long n, IWindow* parent, const char* text) {
    auto made = make<IStaticText>(n, parent);
    made->setText(text);
    return made;
}

// The group style on the first button starts a new set of exclusive choices, which runs on to the
// next button with that style. Each set therefore needs exactly one first button, created before
// the others.
std::unique_ptr<IRadioButton> radio(unsigned long n, IWindow* parent, const char* text,
                                    bool first = false) {
    auto style = IRadioButton::defaultStyle();
    if (first) style = style | IRadioButton::group;
    auto made =
        std::make_unique<IRadioButton>(kSettingsId + n, parent, parent, IRectangle(), style);
    made->setText(text);
    return made;
}

std::unique_ptr<ICheckBox> check(unsigned long n, IWindow* parent, const char* text) {
    auto made = make<ICheckBox>(n, parent);
    made->setText(text);
    return made;
}

std::unique_ptr<IPushButton> push(unsigned long n, IWindow* parent, const char* text) {
    auto made = make<IPushButton>(n, parent);
    made->setText(text);
    made->setFont(IFont("WarpSans Bold", 9));
    return made;
}

// The range is set before the value, so the initial value is judged against the right bounds. The
// limit is the number of characters in the field: 0 to 127 needs 3.
std::unique_ptr<INumericSpinButton> spin(unsigned long n, IWindow* parent, long lowest,
                                         long highest, unsigned long limit, long initial) {
    auto made = make<INumericSpinButton>(n, parent);
    made->setRange(lowest, highest).setLimit(limit).spinTo(initial);
    made->setMinimumSize(kSpinSize);
    return made;
}

// The items must be in the spin before it can be turned to one of them. An initial text that is
// not among them selects the first item.
std::unique_ptr<ITextSpinButton> textSpin(unsigned long n, IWindow* parent,
                                          const std::vector<IString>& items, unsigned long limit,
                                          const IString& initial) {
    auto made = make<ITextSpinButton>(n, parent);
    for (const IString& item : items) made->addAsLast(item);
    made->setLimit(limit);
    auto at = std::find(items.begin(), items.end(), initial);
    made->spinTo(at == items.end() ? 0 : std::size_t(at - items.begin()));
    made->setMinimumSize(kSpinSize);
    return made;
}

// The children are arranged in the given number of decks as they are created, so their order of
// creation in the build functions is part of the layout.
std::unique_ptr<IGroupBox> group(unsigned long n, IWindow* parent, const char* title,
                                 unsigned long decks,
                                 ISetCanvas::DeckOrientation orientation = ISetCanvas::vertical) {
    auto made = make<IGroupBox>(n, parent);
    made->setText(title);
    made->setDeckOrientation(orientation).setDeckCount(decks).setPad(ISize(6, 4));
    return made;
}

// The index also fixes the window id, so two pages must not share one. Pages that are not grey
// keep the canvas's default background.
std::unique_ptr<IMultiCellCanvas> page(INotebook& notebook, int index, bool grey) {
    auto made = std::make_unique<IMultiCellCanvas>(kPageIdBase + index, &notebook, &notebook);
    if (grey) made->setBackgroundColor(kPageGrey);
    return made;
}

// Compares the whole text and returns the first match, or -1. Callers that need a valid spin
// position raise -1 to 0 themselves.
long indexIn(const std::vector<IString>& items, const IString& text) {
    auto at = std::find(items.begin(), items.end(), text);
    return at == items.end() ? -1 : long(at - items.begin());
}

// Clearing comes first, so an index of -1 or one past the last row leaves the box with no
// selection instead of the previous one.
void selectRow(IListBox& box, long index) {
    box.deselectAll();
    if (index >= 0 && std::size_t(index) < box.count()) box.select(std::size_t(index));
}

// Groups sit in rows 2, 4, 6 and 8 of the page, and the rows between them stay free as spacing.
// The group boxes own the layout of their contents, so only the boxes are placed in cells.
void buildMetronome(MetronomeControls& m, INotebook& notebook) {
    m.page = page(notebook, 1, true);
    IWindow* p = m.page.get();
    m.outputBox = group(3, p, "Metronome Output", 1);
    m.speakers = radio(4, m.outputBox.get(), "Use Speakers (Wave File)", true);
    m.midiOut = radio(5, m.outputBox.get(), "Use MIDI Out");
    // This choice remains when show() is given a structure with neither output set.
    m.midiOut->select();
    m.waveBox = group(6, p, "Wave File", 1);
    m.waveFile = make<IEntryField>(7, m.waveBox.get());
    m.waveFile->setLimit(kWaveFileLimit);
    // The starting text comes from the structure's own default, so the name is kept in one place.
    m.waveFile->setText(MetronomePageStruct().waveFile);
    m.waveFile->setMinimumSize(kWaveFieldSize);
    m.midiBox = group(8, p, "MIDI Out", 3, ISetCanvas::horizontal);
    // The labels are created in the same order as the spins below: channel, note, volume. Changing
    // one order alone would put a label beside the wrong spin.
    m.channelText = label(9, m.midiBox.get(), "Channel");
    m.noteText = label(10, m.midiBox.get(), "Note");
    m.volumeText = label(11, m.midiBox.get(), "Volume");
    // Channels are shown as 1 to 16; applyToEngine subtracts 1 for the transport.
    m.channel = spin(12, m.midiBox.get(), 1, 16, 2, 16);
    m.note = textSpin(13, m.midiBox.get(), noteNameList(), 4, "C#1");
    m.volume = spin(14, m.midiBox.get(), 0, 127, 3, 65);
    m.countoffBox = group(44, p, "Countoff", 1, ISetCanvas::horizontal);
    m.countoff = spin(20, m.countoffBox.get(), 0, 99, 2, 0);
    m.playback = check(57, m.countoffBox.get(), "Playback");
    m.record = check(58, m.countoffBox.get(), "Recording");
    m.page->addToCell(m.outputBox.get(), 2, 2);
    m.page->addToCell(m.waveBox.get(), 2, 4);
    m.page->addToCell(m.midiBox.get(), 2, 6);
    m.page->addToCell(m.countoffBox.get(), 2, 8);
}

// Both lists get the same size, and compact picks the smaller one for narrow screens. They will
// hold the same rows, since input and output are chosen from one list of entries.
void buildConnections(ConnectionsControls& c, INotebook& notebook, bool compact) {
    c.page = page(notebook, 2, true);
    IWindow* p = c.page.get();
    c.inputText = label(17, p, "Select the default input port");
    c.input = make<IListBox>(16, p);
    c.outputText = label(81, p, "Select the default output port");
    c.output = make<IListBox>(80, p);
    for (IListBox* box : {c.input.get(), c.output.get()}) {
        box->setMinimumSize(compact ? kCompactPortListSize : kPortListSize);
        box->setBackgroundColor(IColor::white);
    }
    c.page->addToCell(c.inputText.get(), 2, 2);
    c.page->addToCell(c.input.get(), 2, 3);
    c.page->addToCell(c.outputText.get(), 2, 5);
    c.page->addToCell(c.output.get(), 2, 6);
}

void buildMidi(MidiControls& m, INotebook& notebook) {
    m.page = page(notebook, 3, false);
    IWindow* p = m.page.get();
    m.thruBox = group(75, p, "MIDI Thru", 2, ISetCanvas::horizontal);
    m.channelText = label(78, m.thruBox.get(), "MIDI Channel");
    m.velocityText = label(79, m.thruBox.get(), "Velocity");
    // This range starts at 0, unlike the metronome's channel, and the value is stored without any
    // shift.
    m.thruChannel = spin(76, m.thruBox.get(), 0, 16, 2, 0);
    m.thruVelocity = spin(77, m.thruBox.get(), 0, 127, 3, 0);
    m.patchText = label(84, p, "Patch Names");
    m.patchLists = make<IListBox>(83, p);
    m.patchLists->setMinimumSize(kPatchBoxSize);
    m.patchLists->setBackgroundColor(IColor::white);
    m.rangeBox = group(85, p, "Numeric Range", 1);
    // Neither range button is selected here. When show() selects none either, read() gives -1 and
    // the stored range is kept.
    m.range0 = radio(86, m.rangeBox.get(), "0-127", true);
    m.range1 = radio(87, m.rangeBox.get(), "1-128");
    m.add = push(89, p, "~Add");
    m.edit = push(90, p, "~Edit");
    m.remove = push(91, p, "~Del");
    m.page->addToCell(m.thruBox.get(), 2, 2, 3);
    m.page->addToCell(m.patchText.get(), 2, 4);
    // The list spans seven rows, 5 to 11, which lets the range box in row 5 and the buttons in
    // rows 7, 9 and 11 stand beside it.
    m.page->addToCell(m.patchLists.get(), 2, 5, 1, 7);
    m.page->addToCell(m.rangeBox.get(), 4, 5);
    m.page->addToCell(m.add.get(), 4, 7);
    m.page->addToCell(m.edit.get(), 4, 9);
    m.page->addToCell(m.remove.get(), 4, 11);
}

void buildColors(ColorsControls& c, INotebook& notebook) {
    // These texts must follow the order of GridColorSettings::Pair, because a button's index is
    // used as its Pair when it is clicked and painted.
    static const char* const kColumnTexts[GridColorSettings::pairCount] = {
        "Title", "Program", "Punch", "Name", "Channel", "Bank",
        "Trans", "Mute",    "Loop",  "Port", "Volume"};
    c.page = page(notebook, 4, true);
    IWindow* p = c.page.get();
    c.columnBox = group(56, p, "Columns", 3);
    // The eleven columns use the offsets 45 to 55. The group box already has 56, so a further
    // column would need an offset from elsewhere.
    for (int i = 0; i < GridColorSettings::pairCount; ++i)
        c.columns.push_back(radio(45 + i, c.columnBox.get(), kColumnTexts[i], i == 0));
    c.columns.front()->select();
    c.whichBox = group(59, p, "", 1);
    c.background = radio(42, c.whichBox.get(), "Background Color", true);
    c.foreground = radio(43, c.whichBox.get(), "Foreground Color");
    c.background->select();
    c.spinBox = group(60, p, "", 3, ISetCanvas::horizontal);
    // The order is red, blue, green, both here and in the labels that follow. Code using these
    // spins should go by member name and not by position.
    c.red = spin(36, c.spinBox.get(), 0, 255, 3, 0);
    c.blue = spin(37, c.spinBox.get(), 0, 255, 3, 0);
    c.green = spin(38, c.spinBox.get(), 0, 255, 3, 0);
    c.redText = label(39, c.spinBox.get(), "Red  ");
    c.blueText = label(40, c.spinBox.get(), "Blue ");
    c.greenText = label(41, c.spinBox.get(), "Green");
    c.redText->setForegroundColor(IColor::red);
    c.blueText->setForegroundColor(IColor::blue);
    c.greenText->setForegroundColor(IColor::darkGreen);
    c.wheel = std::make_unique<IColorWheel>(kColorWheelId, p, p);
    c.wheel->setMinimumSize(IColorWheel::defaultSize);
    c.page->addToCell(c.columnBox.get(), 2, 2, 3);
    c.page->addToCell(c.whichBox.get(), 2, 4);
    c.page->addToCell(c.spinBox.get(), 2, 6);
    // The wheel spans rows 4 to 6 in column 4, beside the side buttons in row 4 and the spins in
    // row 6.
    c.page->addToCell(c.wheel.get(), 4, 4, 1, 3);
}

void buildAutostart(AutostartControls& a, INotebook& notebook) {
    a.page = page(notebook, 5, false);
    IWindow* p = a.page.get();
    a.mixer = check(70, p, "Mixer Window");
    a.bars = check(71, p, "Bars Window");
    a.controllers = check(72, p, "Controllers Window");
    a.sysEx = check(73, p, "System Exclusive Window");
    a.mixer->select();
    // The four boxes land in rows 2, 4, 6 and 8, with an empty row between neighbours.
    int row = 2;
    for (IWindow* box : {(IWindow*)a.mixer.get(), (IWindow*)a.bars.get(),
                         (IWindow*)a.controllers.get(), (IWindow*)a.sysEx.get()}) {
        a.page->addToCell(box, 2, row);
        row += 2;
    }
}

// Three independent sets of radio buttons, each in its own box and each begun by a button with the
// group style. None is selected here; show() selects one in every set.
void buildAudio(AudioControls& a, INotebook& notebook) {
    a.page = page(notebook, 6, false);
    IWindow* p = a.page.get();
    a.formatBox = group(92, p, "Format", 1);
    a.mono = radio(93, a.formatBox.get(), "Mono", true);
    a.stereo = radio(94, a.formatBox.get(), "Stereo");
    a.rateBox = group(95, p, "Sample Rate", 1);
    a.rate11 = radio(96, a.rateBox.get(), "11.025 kHz", true);
    a.rate22 = radio(97, a.rateBox.get(), "22.05 kHz");
    a.rate44 = radio(98, a.rateBox.get(), "44.1 kHz");
    a.bitsBox = group(99, p, "Resolution", 1);
    a.bits8 = radio(100, a.bitsBox.get(), "8 Bit", true);
    a.bits16 = radio(101, a.bitsBox.get(), "16 Bit");
    a.memoryText = label(103, p, "Memory Limit:");
    a.memory = spin(104, p, 0, 9999999, 7, 0);
    // Replaces the standard spin width, which is too narrow for the seven digits this field
    // allows.
    a.memory->setMinimumSize(ISize(100, kSpinSize.height()));
    a.page->addToCell(a.formatBox.get(), 2, 2);
    a.page->addToCell(a.rateBox.get(), 4, 2);
    a.page->addToCell(a.bitsBox.get(), 6, 2);
    a.page->addToCell(a.memoryText.get(), 2, 4);
    a.page->addToCell(a.memory.get(), 4, 4);
}

// The two text spins take their items from the same lists that show() searches, so a position
// found there is valid in the spin.
void buildAdvanced(AdvancedControls& a, INotebook& notebook) {
    a.page = page(notebook, 7, false);
    IWindow* p = a.page.get();
    a.timerText = label(63, p, "Timer Sensitivity (ms)");
    a.timerText->setForegroundColor(IColor::red);
    a.timer = spin(64, p, 1, 250, 3, 5);
    a.formatText = label(65, p, "File Format");
    a.fileFormat = textSpin(66, p, fileFormatList(), 4, "SMF");
    a.divisionText = label(68, p, "TimeBase");
    a.divisionText->setForegroundColor(IColor::red);
    a.division = textSpin(67, p, divisionList(), 3, "480");
    a.page->addToCell(a.timerText.get(), 2, 2);
    a.page->addToCell(a.timer.get(), 4, 2);
    a.page->addToCell(a.formatText.get(), 2, 4);
    a.page->addToCell(a.fileFormat.get(), 4, 4);
    a.page->addToCell(a.divisionText.get(), 2, 6);
    a.page->addToCell(a.division.get(), 4, 6);
}

}  // namespace

// Parents come before children: the client on the frame, the notebook on the client, the pages on
// the notebook. The frame receives the client last, when all cells are filled.
SettingsControls::SettingsControls(IFrameWindow& frame, bool compact) {
    client = std::make_unique<IMultiCellCanvas>(kClientId, &frame, &frame);
    client->setBackgroundColor(kPageGrey);
    client->setFont(IFont("WarpSans", 9));
    notebook = std::make_unique<INotebook>(kNotebookId, client.get(), client.get());
    notebook->setFont(IFont("WarpSans", 9));
    buildMetronome(metronome, *notebook);
    buildConnections(connections, *notebook, compact);
    buildMidi(midi, *notebook);
    buildColors(colors, *notebook);
    buildAutostart(autostart, *notebook);
    buildAudio(audio, *notebook);
    buildAdvanced(advanced, *notebook);
    // The order here is the order of the tabs and matches the indexes the pages were built with.
    // The mnemonics after the tildes are m, c, i, o, s, d and a, so no two tabs share a letter.
    const std::pair<const char*, IWindow*> pages[] = {
        {"~Metronome", metronome.page.get()}, {"~Connections", connections.page.get()},
        {"M~IDI", midi.page.get()},           {"C~olors", colors.page.get()},
        {"Auto~start", autostart.page.get()}, {"Au~dio", audio.page.get()},
        {"~Advanced", advanced.page.get()}};
    for (const auto& [tab, window] : pages)
        notebook->addLastPage(INotebook::PageSettings(tab), window);
    buttons = std::make_unique<ISetCanvas>(kButtonCanvasId, client.get(), client.get());
    apply = push(22, buttons.get(), "~Apply");
    cancel = push(23, buttons.get(), "~Cancel");
    help = push(24, buttons.get(), "~Help");
    buttons->setDeckOrientation(ISetCanvas::vertical).setDeckCount(3);
    notebook->setMinimumSize(kNotebookSize);
    client->addToCell(notebook.get(), 1, 1);
    client->addToCell(buttons.get(), 1, 2);
    // Stays hidden while Settings fills the pages; Settings::initializePart shows it when
    // everything is connected.
    notebook->hide();
    frame.setClient(client.get());
}

// The unique_ptr members need complete window classes to delete, and IColorWheel.hpp is included
// in this file.
SettingsControls::~SettingsControls() = default;

// Replaces all rows and leaves none selected, so the caller has to select one afterwards. Rows
// follow the order of names, which makes a row number usable as an index into them.
void SettingsControls::fillPatchLists(const std::vector<IString>& names) {
    midi.patchLists->removeAll();
    for (const IString& name : names) midi.patchLists->addAsLast(name);
}

// Called from the Settings constructor before any connection exists, so nothing set here starts an
// action. Values without a matching control fall back to a fixed choice, and Apply will then store
// that choice.
void SettingsControls::show(const SettingsPagesStruct& p) {
    const MetronomePageStruct& m = p.metronome;
    if (m.speakers) metronome.speakers->select();
    if (m.midiOut) metronome.midiOut->select();
    metronome.waveFile->setText(m.waveFile);
    metronome.channel->spinTo(m.channel);
    // A note name that is not in the list gives -1, which max raises to 0, the first note.
    metronome.note->spinTo(std::size_t(std::max(0L, indexIn(noteNameList(), m.noteName))));
    metronome.volume->spinTo(m.volume);
    metronome.countoff->spinTo(m.countoff);
    metronome.playback->select(m.playback);
    metronome.record->select(m.record);

    for (IListBox* box : {connections.input.get(), connections.output.get()}) {
        // Emptied first, so a second call does not list the ports twice.
        box->removeAll();
        for (const PortEntryStruct& entry : p.connections.entries) box->addAsLast(entry.text);
    }
    selectRow(*connections.input, p.connections.input);
    selectRow(*connections.output, p.connections.output);

    midi.thruChannel->spinTo(p.midi.thruChannel);
    midi.thruVelocity->spinTo(p.midi.thruVelocity);
    fillPatchLists(p.midi.patchLists);
    selectRow(*midi.patchLists, p.midi.patchList);
    // A range other than 0 or 1 selects neither button.
    if (p.midi.range == 0) midi.range0->select();
    if (p.midi.range == 1) midi.range1->select();

    autostart.mixer->select(p.autostart.mixer);
    autostart.bars->select(p.autostart.bars);
    autostart.controllers->select(p.autostart.controllers);
    autostart.sysEx->select(p.autostart.sysEx);

    (p.audio.mode == 2 ? audio.stereo : audio.mono)->select();
    (p.audio.rate == 44100   ? audio.rate44
     : p.audio.rate == 22050 ? audio.rate22
                             : audio.rate11)
        ->select();
    (p.audio.bits == 16 ? audio.bits16 : audio.bits8)->select();

    advanced.timer->spinTo(p.advanced.timer);
    advanced.fileFormat->spinTo(
        std::size_t(std::max(0L, indexIn(fileFormatList(), p.advanced.fileFormat))));
    // A division missing from the list shows the first one, and read() will return that one.
    advanced.division->spinTo(
        std::size_t(std::max(0L, indexIn(divisionList(), p.advanced.division))));
    // Needed explicitly: the click connections that normally lead to this rule are made only
    // later.
    applyMetronomeRule();
}

// Starts from a copy of filled, so what no widget holds, such as the port entries behind the list
// rows, is carried over. The colours are carried over unchanged too, and Settings::apply replaces
// them.
SettingsPagesStruct SettingsControls::read(const SettingsPagesStruct& filled) const {
    SettingsPagesStruct p = filled;
    MetronomePageStruct& m = p.metronome;
    m.speakers = metronome.speakers->isSelected();
    m.midiOut = metronome.midiOut->isSelected();
    m.waveFile = metronome.waveFile->text();
    m.channel = int(metronome.channel->value());
    m.noteName = metronome.note->value();
    m.volume = int(metronome.volume->value());
    m.countoff = int(metronome.countoff->value());
    m.playback = metronome.playback->isSelected();
    m.record = metronome.record->isSelected();

    p.connections.input = connections.input->selection();
    p.connections.output = connections.output->selection();

    p.midi.thruChannel = int(midi.thruChannel->value());
    p.midi.thruVelocity = int(midi.thruVelocity->value());
    // The names are read back from the list box and not taken from filled, so that the selection
    // below counts in the same rows even if the list was refilled in the meantime.
    p.midi.patchLists.clear();
    for (unsigned long i = 0; i < midi.patchLists->count(); ++i)
        p.midi.patchLists.push_back(midi.patchLists->itemText(i));
    p.midi.patchList = midi.patchLists->selection();
    // Three outcomes: 0 for "0-127", 1 for "1-128", and -1 when neither is selected.
    p.midi.range = midi.range0->isSelected() ? 0 : midi.range1->isSelected() ? 1 : -1;

    // These values are assigned by position, so their order must match the fields of
    // AutostartPageStruct.
    p.autostart = {autostart.mixer->isSelected(), autostart.bars->isSelected(),
                   autostart.controllers->isSelected(), autostart.sysEx->isSelected()};

    // Mono is the answer whenever stereo is not selected, and 8 bits whenever 16 is not. The rate
    // has no such fallback and gives 0 for no selection, which storeAudio takes as leave alone.
    p.audio.mode = audio.stereo->isSelected() ? 2 : 1;
    p.audio.rate = audio.rate11->isSelected()   ? 11025
                   : audio.rate22->isSelected() ? 22050
                   : audio.rate44->isSelected() ? 44100
                                                : 0;
    p.audio.bits = audio.bits16->isSelected() ? 16 : 8;

    p.advanced.timer = int(advanced.timer->value());
    p.advanced.fileFormat = advanced.fileFormat->value();
    p.advanced.division = advanced.division->value();
    return p;
}

// With the speakers selected only the wave file can be edited, otherwise only channel, note and
// volume. Disabled fields keep their contents, and read() still collects them, so Apply stores the
// settings of both outputs.
void SettingsControls::applyMetronomeRule() {
    const bool wave = metronome.speakers->isSelected();
    metronome.channel->enable(!wave);
    metronome.note->enable(!wave);
    metronome.volume->enable(!wave);
    metronome.waveFile->enable(wave);
}

}  // namespace settings
