/*
 * Builds the step recording window and ties its controls to the session that holds the position
 * and the waiting notes. Moves and choices change the session, and the position text it gives back
 * goes through showPosition into the field. The constructor lays out the controls and starts the
 * receiver; initializePart has to follow, since the buttons do nothing until they are connected.
 * The session is shared with the receiver's thread, while the controls are touched on the GUI
 * thread.
 */
#include "editing/IStepRecord.hpp"

#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "editing/DialogFrames.hpp"
#include "editing/StepRecordReceiver.hpp"
#include "editing/StepRecordTexts.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

const IString IStepRecord::readyId = "IStepRecord::ready";

const char* IStepRecord::defaultTitle() {
    return kStepRecordTitle;
}

IFrameWindow::Style IStepRecord::defaultStyle() {
    return trackDialogStyle();
}

IRectangle IStepRecord::defaultFramingSpec(int screenWidth) {
    return dialogFrame(kStepRecordLeft, kStepRecordBelowTop, kCompactStepRecordSize,
                       kStepRecordSize, screenWidth);
}

// An empty rect asks for the default frame, which depends on the screen width and so is worked out
// here. m_screenWidth is set before the body because the build methods ask isCompact. Without a
// wrapper or a track no receiver is made and receiver() returns null. The posted lambda asks the
// session for its text when it runs, so a late post shows the position of that moment, not the one
// at which it was posted.
IStepRecord::IStepRecord(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                         IMidiTrack* track, int screenWidth, const IRectangle& rect,
                         const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect.isEmpty() ? defaultFramingSpec(screenWidth) : rect,
                   style, title),
      m_track(track),
      m_screenWidth(screenWidth),
      m_session(meterMap, sequenceHeader.division) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(dialogFont());
    buildGroups(id);
    buildMoves(id);
    buildClose(id);
    setClient(m_canvas.get());
    // The position field is made in buildMoves, so this cannot come any earlier.
    showPosition(m_session.displayText());
    // The receive thread starts once its instance and link stand; it only posts here.
    if (wrapper && m_track)
        m_receiver = std::make_unique<StepRecordReceiver>(
            *wrapper, m_track->port(), m_track->channel(), m_session,
            [this] { postToGui([this] { showPosition(m_session.displayText()); }); });
}

// The receiver is ended first because it works on the session, which is a member of this window.
// The connections are then detached while the controls behind their raw pointers still exist.
IStepRecord::~IStepRecord() {
    m_receiver.reset();
    for (auto& [connection, control] : m_connections)
        connection->stopHandlingNotificationsFor(*control);
}

// A screen exactly kWideScreen wide still counts as compact.
bool IStepRecord::isCompact() const {
    return m_screenWidth <= kWideScreen;
}

void IStepRecord::buildGroups(unsigned long id) {
    const ISize pad = isCompact() ? kCompactStepGroupPad : kStepGroupPad;
    const ISize margin = isCompact() ? kCompactStepGroupMargin : kStepGroupMargin;
    m_stepGroup =
        std::make_unique<IGroupBox>(id + kStepGroupOffset, m_canvas.get(), m_canvas.get());
    m_stepGroup->setText(kStepSizeText);
    m_durationGroup =
        std::make_unique<IGroupBox>(id + kDurationGroupOffset, m_canvas.get(), m_canvas.get());
    m_durationGroup->setText(kDurationText);
    for (IGroupBox* group : {m_stepGroup.get(), m_durationGroup.get()}) {
        group->setDeckOrientation(ISetCanvas::vertical).setDeckCount(1);
        group->setPad(pad).setMargin(margin);
    }
    // Control ids run on from the offset by kind, so the id ranges of the two button lists must
    // not overlap.
    for (int kind = 0; kind < kStepKinds; ++kind)
        m_stepButtons[kind] = radioButton(id + kStepButtonsOffset + kind, m_stepGroup.get(),
                                          kStepSizeLabels[kind], kind == 0, kind == 0);
    // This loop includes its upper bound: durations have one more kind than the last index here,
    // and m_durationButtons, with kStepKinds + 1 places, must have room for it. The last flag goes
    // to the final kind, not to kind 0 as in the step list.
    for (int kind = 0; kind <= kDurationStepMinusOne; ++kind)
        m_durationButtons[kind] =
            radioButton(id + kDurationButtonsOffset + kind, m_durationGroup.get(),
                        kDurationLabels[kind], kind == 0, kind == kDurationStepMinusOne);
    m_canvas->addToCell(m_stepGroup.get(), 2, 2);
    m_canvas->addToCell(m_durationGroup.get(), 4, 2);
}

void IStepRecord::buildMoves(unsigned long id) {
    m_moves = std::make_unique<ISetCanvas>(id + kMoveCanvasOffset, m_canvas.get(), m_canvas.get());
    m_goTo = boldButton(id + kGoToButtonOffset, m_moves.get(), kGoToText);
    m_backUp = boldButton(id + kBackUpOffset, m_moves.get(), kBackUpText);
    m_advance = boldButton(id + kAdvanceOffset, m_moves.get(), kAdvanceText);
    m_autoAdvance = checkBox(id + kAutoAdvanceOffset, m_canvas.get(), kAutoAdvanceText, true);
    m_position = std::make_unique<IEntryField>(
        id + kPositionOffset, m_canvas.get(), m_canvas.get(), IRectangle(),
        IEntryField::defaultStyle() | IEntryField::rightAlign);
    m_position->setLimit(kPositionLimit);
    m_position->setMinimumSize(
        ISize(kPositionWidth, isCompact() ? kCompactPositionHeight : kPositionHeight));
    // The move buttons span columns 2 to 4, the width of both groups above them; the box and the
    // field below take columns 2 and 4 again.
    m_canvas->addToCell(m_moves.get(), 2, 4, 3);
    m_canvas->addToCell(m_autoAdvance.get(), 2, 6);
    m_canvas->addToCell(m_position.get(), 4, 6);
}

void IStepRecord::buildClose(unsigned long id) {
    m_close = std::make_unique<ISetCanvas>(id + kCloseCanvasOffset, m_canvas.get(), m_canvas.get());
    m_ok = boldButton(id + kStepOkOffset, m_close.get(), kOkText);
    m_cancel = boldButton(id + kStepCancelOffset, m_close.get(), kCancelText);
    m_canvas->addToCell(m_close.get(), 2, 8, 3);
    // Row 9 holds no control; its height leaves a margin under the buttons in row 8.
    m_canvas->setRowHeight(9, IMultiCellCanvas::defaultCellSize);
}

// The buttons are connected before observers hear readyId, so an observer can already use them.
IStepRecord& IStepRecord::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    return *this;
}

// The control is kept beside its connection because the destructor needs both to detach them.
void IStepRecord::connect(IWindow& control, std::function<void()> action) {
    auto connection = std::make_unique<IConnection>(IButton::buttonClickId, std::move(action));
    connection->handleNotificationsFor(control);
    m_connections.emplace_back(std::move(connection), &control);
}

// A repeated call changes nothing. A second set of connections would make one click on Advance
// move the position twice.
bool IStepRecord::makeConnections() {
    if (!m_connections.empty()) return true;
    for (int kind = 0; kind < kStepKinds; ++kind)
        connect(*m_stepButtons[kind], [this, kind] { showPosition(m_session.chooseStep(kind)); });
    for (int kind = 0; kind <= kDurationStepMinusOne; ++kind)
        connect(*m_durationButtons[kind],
                [this, kind] { showPosition(m_session.chooseDuration(kind)); });
    // The window tells the session about the box, the step and the duration only on a click, so
    // the states the controls start in must match the session's own starting values.
    connect(*m_autoAdvance, [this] { m_session.setAutoAdvance(m_autoAdvance->isSelected()); });
    connect(*m_goTo, [this] { goTo(); });
    connect(*m_backUp, [this] { backUp(); });
    connect(*m_advance, [this] { advance(); });
    connect(*m_ok, [this] { mergeIntoTrack(); });
    connect(*m_cancel, [this] { dismiss(0); });
    return true;
}

void IStepRecord::showPosition(const std::string& text) {
    m_position->setText(IString(text.c_str()));
}
