/*
 * Carries one event's values between an editor model and a set of fields. The constructor makes
 * the model first, because the controls take their labels, ranges and enabling from it, then
 * places and fills them. The time is filled separately by parseTime, and initializePart connects
 * the buttons. OK reads the fields back and has the model apply them to the track, keeping the
 * dialog open if that is refused; Cancel applies nothing. The result is 1 after an applied edit
 * and 0 after Cancel.
 */
#include "views/IEventWindow.hpp"

#include <algorithm>
#include <string>

#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/NoteNames.hpp"
#include "views/EventListTexts.hpp"

namespace {

constexpr unsigned long kClientOffset = 21;

// The limit counts characters and must have room for the highest value: 127 needs 3, 16 needs 2.
std::unique_ptr<INumericSpinButton> numberSpin(unsigned long id, IWindow* parent, int width,
                                               long lowest, long highest, unsigned long limit) {
    auto spin = std::make_unique<INumericSpinButton>(id, parent, parent);
    spin->setRange(lowest, highest);
    spin->setLimit(limit);
    spin->setMinimumSize(ISize(width, 20));
    return spin;
}

std::unique_ptr<IStaticText> label(unsigned long id, IWindow* parent, const char* text) {
    auto made = std::make_unique<IStaticText>(id, parent, parent);
    made->setText(text);
    return made;
}

IRectangle editorRectangle(int screenWidth) {
    const bool compact = screenWidth <= kCompactScreenWidth;
    return IRectangle(IPoint(200, 200), compact ? ISize(kEditorCompactWidth, kEditorCompactHeight)
                                                : ISize(kEditorWideWidth, kEditorWideHeight));
}

}  // namespace

IEventWindow::IEventWindow(unsigned long id, IWindow* parent, IWindow* owner, ITrack& track,
                           std::size_t position, const EventListTimeBase& timeBase, int screenWidth,
                           bool editMode, EditKind kind)
    : IFrameWindow(id, parent, owner, editorRectangle(screenWidth),
                   IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::dialogBorder |
                       IFrameWindow::dialogBackground,
                   kEventEditorTitle),
      m_track(track),
      m_model(track.events(), position, timeBase, editMode, kind) {
    // The order matters: layOut places controls that must exist, and showModel spins to values
    // only after the ranges are set.
    buildControls(id);
    layOut();
    showModel();
}

// The connections are null if initializePart was never called, hence the tests.
IEventWindow::~IEventWindow() {
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

void IEventWindow::buildControls(unsigned long id) {
    m_canvas = std::make_unique<IMultiCellCanvas>(id + kClientOffset, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IWindow* c = m_canvas.get();
    // The kind is settled when the model is built, so labels, value range and enabled fields are
    // chosen once here and not revised while the dialog is open.
    const EditKindLayout& kind = editKindLayout(m_model.kind());
    m_timeLabel = label(id + kEditorTimeLabelOffset, c, "Time");
    m_channelLabel = label(id + kEditorChannelLabelOffset, c, "Channel");
    m_noteLabel = label(id + kEditorNoteLabelOffset, c, kind.noteLabel);
    m_velocityLabel = label(id + kEditorVelocityLabelOffset, c, kind.velocityLabel);
    m_durationLabel = label(id + kEditorDurationLabelOffset, c, kind.durationLabel);
    m_colon1 = label(id + kEditorColon1Offset, c, ":");
    m_colon2 = label(id + kEditorColon2Offset, c, ":");
    m_colon3 = label(id + kEditorColon3Offset, c, ":");
    const long ticks = m_model.tickMaximum();
    // This is only the usual bar range; parseTime sets it anew once the event's time is known.
    m_bar = numberSpin(id + kEditorBarOffset, c, 50, 1, kEditorBarMaximum, 3);
    m_beat = numberSpin(id + kEditorBeatOffset, c, 40, 1, m_model.beatMaximum(), 3);
    m_tick = numberSpin(id + kEditorTickOffset, c, 55, 0, ticks, 5);
    m_channel = numberSpin(id + kEditorChannelOffset, c, 45, 1, 16, 2);
    m_noteName = std::make_unique<ITextSpinButton>(id + kEditorNoteNameOffset, c, c);
    // The 128 names go in by key number, so an entry's index is its key. showModel and readFields
    // depend on that, and sorting or skipping names would shift the notes.
    for (int key = 0; key <= 127; ++key) m_noteName->addAsLast(noteName(key));
    m_noteName->setLimit(4);
    m_noteName->setMinimumSize(ISize(55, 20));
    m_value = numberSpin(id + kEditorValueOffset, c, 60, kind.valueMinimum, kind.valueMaximum, 5);
    m_velocity = numberSpin(id + kEditorVelocityOffset, c, 45, 0, 127, 3);
    // A note longer than the usual 999 beats keeps its length.
    const int beats = std::max(kEditorBeatsMaximum, m_model.durationBeats);
    // The character limit follows the maximum: 999 beats need 3 characters, while a note of 1200
    // beats gets a maximum of 1200 and 4 characters.
    m_beats = numberSpin(id + kEditorBeatsOffset, c, 50, 0, beats, std::to_string(beats).size());
    m_ticks = numberSpin(id + kEditorTicksOffset, c, 55, 0, m_model.durationTickMaximum(), 5);
    m_velocity->enable(kind.velocityEnabled);
    m_beats->enable(kind.durationEnabled);
    m_ticks->enable(kind.durationEnabled);
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kEditorButtonCanvasOffset, c, c);
    m_buttons->setFont(IFont("WarpSans Bold", 9));
    m_ok = std::make_unique<IPushButton>(id + kEditorOkOffset, m_buttons.get(), m_buttons.get(),
                                         IRectangle(), true);
    m_ok->setText(kEditorOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kEditorCancelOffset, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kEditorCancelText);
}

// Labels stand in column 2 and fields from column 4, in even rows with the odd ones as gaps. The
// time row fills columns 4 to 8 as bar, colon, beat, colon, tick, which is why the button canvas
// spans seven columns from 2.
void IEventWindow::layOut() {
    const EditKindLayout& kind = editKindLayout(m_model.kind());
    IMultiCellCanvas& grid = *m_canvas;
    grid.addToCell(m_channelLabel.get(), 2, 2).addToCell(m_channel.get(), 4, 2);
    grid.addToCell(m_timeLabel.get(), 2, 4).addToCell(m_bar.get(), 4, 4);
    grid.addToCell(m_colon1.get(), 5, 4).addToCell(m_beat.get(), 6, 4);
    grid.addToCell(m_colon2.get(), 7, 4).addToCell(m_tick.get(), 8, 4);
    grid.addToCell(m_noteLabel.get(), 2, 6);
    // The value field takes the note name's place for kinds without a key.
    if (kind.noteNameSpin) {
        // Just one of the two fields gets the cell. The other is hidden but still exists, so
        // showModel and readFields can use both without asking for the kind.
        grid.addToCell(m_noteName.get(), 4, 6);
        m_value->hide();
    } else {
        grid.addToCell(m_value.get(), 4, 6, 3, 1);
        m_noteName->hide();
    }
    grid.addToCell(m_velocityLabel.get(), 2, 8).addToCell(m_velocity.get(), 4, 8);
    grid.addToCell(m_durationLabel.get(), 2, 10).addToCell(m_beats.get(), 4, 10);
    grid.addToCell(m_colon3.get(), 5, 10).addToCell(m_ticks.get(), 6, 10);
    m_buttons->addToCell(m_ok.get(), 1, 1).addToCell(m_cancel.get(), 3, 1);
    grid.addToCell(m_buttons.get(), 2, 12, 7, 1);
    setClient(m_canvas.get());
}

// The time fields are left out here; the caller has to follow with parseTime, or OK would read
// whatever those fields hold.
void IEventWindow::showModel() {
    m_channel->spinTo(m_model.channel);
    m_noteName->spinTo(static_cast<unsigned long>(m_model.key));
    m_value->spinTo(m_model.value);
    m_velocity->spinTo(m_model.velocity);
    m_beats->spinTo(m_model.durationBeats);
    m_ticks->spinTo(m_model.durationTicks);
}

void IEventWindow::parseTime(const IString& text) {
    // The leading :: names the free function; without it the name would mean this method.
    m_model.time = ::parseTime(text);
    // A bar past the usual 999 stays where it is.
    const int barMaximum = EventEditorModel::barMaximum(m_model.time);
    // The range has to grow before the spin, or a late bar would lie outside it. With a maximum of
    // 1200 the field takes 4 characters instead of 3.
    m_bar->setRange(1, barMaximum).setLimit(std::to_string(barMaximum).size());
    m_bar->spinTo(m_model.time.bar);
    m_beat->spinTo(m_model.time.beat);
    m_tick->spinTo(m_model.time.tick);
}

// Copies each field, hidden and disabled ones included, and replaces the model's earlier values.
// The note is read as an index, which equals the key number.
void IEventWindow::readFields() {
    m_model.time.bar = static_cast<int>(m_bar->value());
    m_model.time.beat = static_cast<int>(m_beat->value());
    m_model.time.tick = static_cast<int>(m_tick->value());
    m_model.channel = static_cast<int>(m_channel->value());
    m_model.key = static_cast<int>(m_noteName->valueIndex());
    m_model.value = static_cast<int>(m_value->value());
    m_model.velocity = static_cast<int>(m_velocity->value());
    m_model.durationBeats = static_cast<int>(m_beats->value());
    m_model.durationTicks = static_cast<int>(m_ticks->value());
}

// apply answers with the reason for a refusal, or an empty text on success. After a refusal the
// fields keep what the user entered, so it can be corrected and tried again.
void IEventWindow::accept() {
    readFields();
    const IString refusal = m_model.apply(m_track);
    if (!refusal.isEmpty()) {
        IMessageBox(this).show(
            refusal, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
        return;
    }
    // The event list takes 1 to mean that the track was changed, and then marks the song modified
    // and reloads; any other result counts as no change.
    dismiss(1);
}

// Has to be called before the dialog runs, since OK and Cancel have no effect until connected.
// Both actions capture this, and the destructor disconnects them while the buttons still exist.
IEventWindow& IEventWindow::initializePart() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] { accept(); });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return *this;
}
