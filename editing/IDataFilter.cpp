/*
 * Builds the data filter dialog from tables of spin buttons and moves values between its controls
 * and a filter model. The constructor creates the controls and then fills them from the model; OK
 * reads them back into a form and passes it to the model, whose answer either closes the dialog or
 * turns the same window into the one for the secondary criteria. setFilterControls() and
 * readForm() mirror each other, so a new criterion has to be added to both. Cancel leaves without
 * handing the current form over.
 */
#include "editing/IDataFilter.hpp"

#include "editing/BarDialogFlyOver.hpp"
#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/NoteNames.hpp"

namespace {

// Control offsets from the dialog's id.
enum : unsigned long {
    // The ids before this one start at base + 1 and go to the kind boxes, which build() numbers in
    // a loop. The offsets of numeric spin buttons also serve as their index in m_spins, so
    // changing one moves both the window id and the lookup.
    kChannelTextOffset = 7,
    kRangeOffset = 8,
    kNoteLowOffset = 9,
    kNoteHighOffset = 10,
    kControllerLowOffset = 11,
    kControllerHighOffset = 12,
    kKeyLowOffset = 13,
    kKeyHighOffset = 14,
    kProgramLowOffset = 15,
    kProgramHighOffset = 16,
    kBendLowOffset = 17,
    kBendHighOffset = 18,
    kPressureLowOffset = 19,
    kPressureHighOffset = 20,
    kChannelLowOffset = 21,
    kChannelHighOffset = 22,
    kValueOffset = 23,
    kVelocityLowOffset = 24,
    kVelocityHighOffset = 25,
    kControllerValueLowOffset = 26,
    kControllerValueHighOffset = 27,
    kKeyPressureLowOffset = 28,
    kKeyPressureHighOffset = 29,
    kDurationOffset = 30,
    kDurationLowOffset = 31,
    kDurationHighOffset = 32,
    kUseSecondaryOffset = 33,
    kButtonsOffset = 34,
    kOkOffset = 35,
    kCancelOffset = 36,
};

// One numeric spin button: its id offset, its bounds and the entry limit given to numericSpin.
// There is no start value, because build() uses the lowest bound until the model's values are
// loaded.
struct SpinSpecStruct {
    unsigned long offset;
    long lowest, highest;
    unsigned long limit;
};

// The order counts, since build() takes entries by position: the first two go in ahead of the key
// note spins and the other eight after them. An entry added or moved here needs the index and
// count arguments there adjusted.
constexpr SpinSpecStruct kRangeSpins[] = {
    {kControllerLowOffset, 0, 127, 4}, {kControllerHighOffset, 0, 127, 3},
    {kProgramLowOffset, 0, 127, 3},    {kProgramHighOffset, 0, 127, 3},
    {kBendLowOffset, -8192, 8191, 5},  {kBendHighOffset, -8192, 8191, 5},
    {kPressureLowOffset, 0, 127, 4},   {kPressureHighOffset, 0, 127, 3},
    {kChannelLowOffset, 1, 16, 2},     {kChannelHighOffset, 1, 16, 2}};
// All six entries are created by one call in build() with the count 6, which must grow with the
// table.
constexpr SpinSpecStruct kValueSpins[] = {
    {kVelocityLowOffset, 0, 127, 3},        {kVelocityHighOffset, 0, 127, 3},
    {kControllerValueLowOffset, 0, 127, 3}, {kControllerValueHighOffset, 0, 127, 3},
    {kKeyPressureLowOffset, 0, 127, 3},     {kKeyPressureHighOffset, 0, 127, 3}};
constexpr SpinSpecStruct kDurationSpins[] = {{kDurationLowOffset, 0, 65535, 5},
                                             {kDurationHighOffset, 0, 65535, 5}};

// The names are added in note order from 0 to 127, so a note number is also the position of its
// name. setFilterControls() depends on this when it spins to a number; the way back goes through
// the text and noteNumber().
std::unique_ptr<ITextSpinButton> noteSpin(unsigned long id, IWindow* parent) {
    auto spin = std::make_unique<ITextSpinButton>(id, parent, parent);
    for (int note = 0; note < 128; ++note) spin->addAsLast(noteName(note));
    spin->setLimit(4);
    spin->setMinimumSize(ISize(kNoteSpinWidth, kSpinHeight));
    return spin;
}

std::unique_ptr<IGroupBox> group(unsigned long id, IWindow* parent, const char* title) {
    auto box = std::make_unique<IGroupBox>(id, parent, parent);
    box->setText(title);
    box->setDeckOrientation(ISetCanvas::vertical).setDeckCount(2);
    return box;
}

}  // namespace

const char* IDataFilter::defaultTitle() {
    return kDataFilterTitle;
}

IFrameWindow::Style IDataFilter::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IDataFilter::defaultFramingSpec(int screenWidth) {
    return dialogFrame(kDataFilterLeft, kDataFilterBelowTop,
                       ISize(kDataFilterWidth, kDataFilterHeight),
                       ISize(kDataFilterWideWidth, kDataFilterWideHeight), screenWidth);
}

// A rectangle without width is replaced by the default frame for the screen. The model works on
// the shared primary and secondary criteria rather than on values passed in by the caller.
IDataFilter::IDataFilter(unsigned long id, IWindow* parent, IWindow* owner, int screenWidth,
                         const IRectangle& rectangle, const IFrameWindow::Style& style,
                         const char* title)
    : IFrameWindow(id, parent, owner,
                   rectangle.size().width() > 0 ? rectangle : defaultFramingSpec(screenWidth),
                   style, title),
      m_model(primaryFilterCriteria, secondaryFilterCriteria),
      m_screenWidth(screenWidth) {
    build();
    // Has to follow build(), because it reaches through the control pointers that build() sets.
    setFilterControls();
    setAutoDeleteObject(true);
}

// Creates the controls column by column. Each group is created before its spin buttons, which take
// it as their parent.
void IDataFilter::build() {
    const unsigned long base = id();
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    // The kind boxes stand on the rows of their spin buttons inside the groups.
    m_kindColumn = std::make_unique<ISetCanvas>(0, m_canvas.get(), m_canvas.get());
    m_kindColumn->setDeckOrientation(ISetCanvas::vertical).setDeckCount(1);
    // The top margin equals the height of a group title, which brings the first box level with the
    // first spin button of the groups beside it.
    m_kindColumn->setMargin(ISize(0, kFilterTitleHeight));
    for (int k = 0; k < kFilterKinds; ++k) {
        // The boxes start selected, but this state is replaced as soon as setFilterControls()
        // loads the model's form.
        m_kinds[k] = checkBox(base + 1 + k, m_kindColumn.get(), kFilterKindTexts[k], true);
        m_kinds[k]->setMinimumSize(ISize(kFilterKindWidth, kSpinHeight));
    }
    // The channel row has a plain text instead of a box: the channel range has bounds but no kind
    // to switch on or off.
    m_channelText = std::make_unique<IStaticText>(base + kChannelTextOffset, m_kindColumn.get(),
                                                  m_kindColumn.get());
    m_channelText->setText(kMidiChannelText);
    m_channelText->setMinimumSize(ISize(kFilterKindWidth, kSpinHeight));
    m_canvas->addToCell(m_kindColumn.get(), 2, 1, 1, 8);

    m_range = group(base + kRangeOffset, m_canvas.get(), kRangeText);
    m_noteLow = noteSpin(base + kNoteLowOffset, m_range.get());
    m_noteHigh = noteSpin(base + kNoteHighOffset, m_range.get());
    // Creates count spin buttons of a table starting at index from. The generic parameter lets it
    // take tables of different lengths, and the range lets one table be split around other
    // controls.
    const auto addSpins = [&](const auto& specs, IWindow* into, std::size_t from,
                              std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            m_spins[specs[i].offset] =
                numericSpin(base + specs[i].offset, into, specs[i].lowest, specs[i].highest,
                            specs[i].lowest, specs[i].limit);
    };
    addSpins(kRangeSpins, m_range.get(), 0, 2);
    // Made between the controller and program spins so that the creation order in the group runs
    // note, controller, key, program, bend, pressure, channel.
    m_keyLow = noteSpin(base + kKeyLowOffset, m_range.get());
    m_keyHigh = noteSpin(base + kKeyHighOffset, m_range.get());
    addSpins(kRangeSpins, m_range.get(), 2, 8);
    m_canvas->addToCell(m_range.get(), 4, 1, 1, 8);

    m_value = group(base + kValueOffset, m_canvas.get(), kValueText);
    addSpins(kValueSpins, m_value.get(), 0, 6);
    m_canvas->addToCell(m_value.get(), 6, 1, 1, 4);
    m_useSecondary = checkBox(base + kUseSecondaryOffset, m_canvas.get(), kUseSecondaryText, false);
    m_canvas->addToCell(m_useSecondary.get(), 6, 5, 3);

    m_duration = group(base + kDurationOffset, m_canvas.get(), kDurationText);
    addSpins(kDurationSpins, m_duration.get(), 0, 2);
    m_canvas->addToCell(m_duration.get(), 8, 1);

    m_buttons = std::make_unique<ISetCanvas>(base + kButtonsOffset, m_canvas.get(), m_canvas.get());
    m_ok = boldButton(base + kOkOffset, m_buttons.get(), kOkText);
    m_cancel = boldButton(base + kCancelOffset, m_buttons.get(), kCancelText);
    m_canvas->addToCell(m_buttons.get(), 6, 8, 3);

    setClient(m_canvas.get());
    // Created ahead of the fly-over help, which is given a pointer to it.
    m_infoArea = std::make_unique<IInfoArea>(this, base + kDataFilterInfoAreaOffset);
    m_flyOver = std::make_unique<DialogFlyOver>(*this, m_infoArea.get(), kDataFilterFlyOver,
                                                std::size(kDataFilterFlyOver));
}

IDataFilter::~IDataFilter() = default;

// Only offsets listed in the three spin tables have a button behind them. The note and key fields
// are text spins and are not found here.
INumericSpinButton& IDataFilter::numeric(unsigned long offset) const {
    return *m_spins.at(offset);
}

// Connects OK and Cancel. The same OK handler serves both the primary and the secondary pass, so
// nothing is wired anew when the dialog switches.
IDataFilter& IDataFilter::initializePart() {
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_ok, [this] { filterProcedure(); });
    m_wiring->connect(*m_cancel, [this] { dismiss(0); });
    return *this;
}

// Loads the form the model currently offers, which is why it can be used both at the start and
// after the switch to the secondary criteria. The secondary box is not set here; build() and
// filterProcedure() take care of it.
void IDataFilter::setFilterControls() {
    const DataFilterFormStruct f = m_model.form();
    // The mask keeps the position within the 128 names: 60 stays 60, while 128 would become 0 and
    // 255 would become 127.
    m_noteLow->spinTo(static_cast<unsigned long>(f.noteLow & 0x7F));
    m_noteHigh->spinTo(static_cast<unsigned long>(f.noteHigh & 0x7F));
    m_keyLow->spinTo(static_cast<unsigned long>(f.keyNoteLow & 0x7F));
    m_keyHigh->spinTo(static_cast<unsigned long>(f.keyNoteHigh & 0x7F));
    // Pairs each numeric button with its form field, so that a single loop can set them. The four
    // note fields are handled above because their buttons hold texts.
    const std::pair<unsigned long, int> values[] = {
        {kControllerLowOffset, f.controllerLow},
        {kControllerHighOffset, f.controllerHigh},
        {kProgramLowOffset, f.programLow},
        {kProgramHighOffset, f.programHigh},
        {kBendLowOffset, f.pitchBendLow},
        {kBendHighOffset, f.pitchBendHigh},
        {kPressureLowOffset, f.channelPressureLow},
        {kPressureHighOffset, f.channelPressureHigh},
        {kChannelLowOffset, f.channelLow},
        {kChannelHighOffset, f.channelHigh},
        {kVelocityLowOffset, f.velocityLow},
        {kVelocityHighOffset, f.velocityHigh},
        {kControllerValueLowOffset, f.controllerValueLow},
        {kControllerValueHighOffset, f.controllerValueHigh},
        {kKeyPressureLowOffset, f.keyPressureLow},
        {kKeyPressureHighOffset, f.keyPressureHigh},
        {kDurationLowOffset, f.durationLow},
        {kDurationHighOffset, f.durationHigh}};
    for (const auto& [offset, value] : values) m_spins[offset]->spinTo(value);
    for (int k = 0; k < kFilterKinds; ++k) m_kinds[k]->select(f.kinds[k]);
}

// Collects the controls into a fresh form without changing the model or checking that a low value
// lies below its high one; the form goes to the model as entered.
DataFilterFormStruct IDataFilter::readForm() const {
    DataFilterFormStruct f;
    for (int k = 0; k < kFilterKinds; ++k) f.kinds[k] = m_kinds[k]->isSelected();
    // The text spins yield note names, so the number is recovered from the name, the reverse of
    // the list filled in noteSpin().
    f.noteLow = noteNumber(m_noteLow->value());
    f.noteHigh = noteNumber(m_noteHigh->value());
    f.keyNoteLow = noteNumber(m_keyLow->value());
    f.keyNoteHigh = noteNumber(m_keyHigh->value());
    // Narrowing from long to int loses nothing, as the widest bounds in the tables are -8192 and
    // 65535.
    const auto v = [this](unsigned long offset) {
        return static_cast<int>(m_spins[offset]->value());
    };
    f.controllerLow = v(kControllerLowOffset), f.controllerHigh = v(kControllerHighOffset);
    f.programLow = v(kProgramLowOffset), f.programHigh = v(kProgramHighOffset);
    f.pitchBendLow = v(kBendLowOffset), f.pitchBendHigh = v(kBendHighOffset);
    f.channelPressureLow = v(kPressureLowOffset), f.channelPressureHigh = v(kPressureHighOffset);
    f.channelLow = v(kChannelLowOffset), f.channelHigh = v(kChannelHighOffset);
    f.velocityLow = v(kVelocityLowOffset), f.velocityHigh = v(kVelocityHighOffset);
    f.controllerValueLow = v(kControllerValueLowOffset);
    f.controllerValueHigh = v(kControllerValueHighOffset);
    f.keyPressureLow = v(kKeyPressureLowOffset), f.keyPressureHigh = v(kKeyPressureHighOffset);
    f.durationLow = v(kDurationLowOffset), f.durationHigh = v(kDurationHighOffset);
    // Tells the model whether a secondary pass is wanted. After the switch the box is hidden and
    // deselected, so this gives false then.
    f.useSecondary = m_useSecondary->isSelected();
    return f;
}

// Runs on each press of OK. When the model reports that it is finished, the dialog closes with 1;
// otherwise the window stays open and is relabelled and refilled for the secondary criteria.
void IDataFilter::filterProcedure() {
    if (m_model.ok(readForm()) == DataFilterModel::OkOutcome::closed) {
        dismiss(1);
        return;
    }
    beginFlashing();
    m_useSecondary->disable();
    m_useSecondary->hide();
    // Hiding the box does not clear it. Left selected, it would make readForm() ask for a
    // secondary pass again on the next OK.
    m_useSecondary->deselect();
    setTitle(kSecondaryFilterTitle);
    // Comes after m_model.ok(), so the form loaded now is the one the model offers for the second
    // pass and replaces the primary values on screen.
    setFilterControls();
    endFlashing();
}
