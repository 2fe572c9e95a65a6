#include "views/IEventWindow.hpp"

#include <cstdlib>

#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/NoteNames.hpp"
#include "views/EventListTexts.hpp"

namespace {

constexpr unsigned long kClientOffset = 21;

int numberIn(const IEntryField& field, int minimum, int maximum) {
    const int value = std::atoi(field.text().c_str());
    return value < minimum ? minimum : value > maximum ? maximum : value;
}

std::unique_ptr<IEntryField> numberField(unsigned long id, IWindow* parent, int width, int limit) {
    auto field = std::make_unique<IEntryField>(id, parent, parent);
    field->setLimit(static_cast<unsigned long>(limit));
    field->setMinimumSize(ISize(width, 20));
    return field;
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
    buildControls(id);
    layOut();
    showModel();
}

IEventWindow::~IEventWindow() {
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

void IEventWindow::buildControls(unsigned long id) {
    m_canvas = std::make_unique<IMultiCellCanvas>(id + kClientOffset, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IWindow* c = m_canvas.get();
    const EditKindLayout& kind = editKindLayout(m_model.kind());
    m_timeLabel = label(id + kEditorTimeLabelOffset, c, "Time");
    m_channelLabel = label(id + kEditorChannelLabelOffset, c, "Channel");
    m_noteLabel = label(id + kEditorNoteLabelOffset, c, kind.noteLabel);
    m_velocityLabel = label(id + kEditorVelocityLabelOffset, c, kind.velocityLabel);
    m_durationLabel = label(id + kEditorDurationLabelOffset, c, kind.durationLabel);
    m_colon1 = label(id + kEditorColon1Offset, c, ":");
    m_colon2 = label(id + kEditorColon2Offset, c, ":");
    m_colon3 = label(id + kEditorColon3Offset, c, ":");
    m_bar = numberField(id + kEditorBarOffset, c, 40, 3);
    m_beat = numberField(id + kEditorBeatOffset, c, 30, 3);
    m_tick = numberField(id + kEditorTickOffset, c, 45, 5);
    m_channel = numberField(id + kEditorChannelOffset, c, 40, 2);
    m_noteName = numberField(id + kEditorNoteNameOffset, c, 40, 4);
    m_value = numberField(id + kEditorValueOffset, c, 50, 5);
    m_velocity = numberField(id + kEditorVelocityOffset, c, 40, 3);
    m_beats = numberField(id + kEditorBeatsOffset, c, 40, 3);
    m_ticks = numberField(id + kEditorTicksOffset, c, 45, 5);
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

void IEventWindow::showModel() {
    m_channel->setText(IString(m_model.channel));
    m_noteName->setText(noteName(m_model.key));
    m_value->setText(IString(m_model.value));
    m_velocity->setText(IString(m_model.velocity));
    m_beats->setText(IString(m_model.durationBeats));
    m_ticks->setText(IString(m_model.durationTicks));
}

void IEventWindow::parseTime(const IString& text) {
    m_model.time = ::parseTime(text);
    m_bar->setText(IString::format("%03d", m_model.time.bar));
    m_beat->setText(IString::format("%02d", m_model.time.beat));
    m_tick->setText(IString::format("%03d", m_model.time.tick));
}

void IEventWindow::readFields() {
    const EditKindLayout& kind = editKindLayout(m_model.kind());
    m_model.time.bar = numberIn(*m_bar, 1, kEditorBarMaximum);
    m_model.time.beat = numberIn(*m_beat, 1, m_model.beatMaximum());
    m_model.time.tick = numberIn(*m_tick, 0, m_model.tickMaximum());
    m_model.channel = numberIn(*m_channel, 1, 16);
    const int key = noteNumber(IString::stripBlanks(m_noteName->text()));
    if (key >= 0 && key <= 127) m_model.key = key;
    m_model.value = numberIn(*m_value, kind.valueMinimum, kind.valueMaximum);
    m_model.velocity = numberIn(*m_velocity, 0, 127);
    m_model.durationBeats = numberIn(*m_beats, 0, kEditorBeatsMaximum);
    m_model.durationTicks = numberIn(*m_ticks, 0, m_model.tickMaximum());
}

void IEventWindow::accept() {
    readFields();
    const IString refusal = m_model.apply(m_track);
    if (!refusal.isEmpty()) {
        IMessageBox(this).show(
            refusal, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
        return;
    }
    dismiss(1);
}

IEventWindow& IEventWindow::initializePart() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] { accept(); });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return *this;
}
