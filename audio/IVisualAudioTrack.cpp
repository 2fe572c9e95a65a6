// Construction, tool bar and commands of the audio track window.

#include "audio/IVisualAudioTrack.hpp"

#include <algorithm>

#include "audio/AudioPositionMaths.hpp"
#include "audio/AudioTrackConstants.hpp"
#include "audio/AudioTrackWindowTexts.hpp"
#include "audio/IAudioPosition.hpp"
#include "audio/IVolume.hpp"
#include "audio/IWaveEditor.hpp"
#include "audio/WaveEditorConstants.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IViewPort.hpp"
#include "resources/ProgramResources.hpp"
#include "sequence/AudioCommands.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {
// The order is shared with m_buttons and with the actions in connectButtons: entry 0 opens a wave,
// 1 and 2 switch the ruler format, 3 adds a bar. Reordering one means reordering all three.
constexpr unsigned long kToolIds[4] = {kAudioAddWaveId, kAudioBeatsFormatId, kAudioTimeFormatId,
                                       kAudioAddBarId};
// The items that change the track, greyed while the transport runs.
constexpr unsigned long kChangingItems[] = {
    kAudioDeleteCommandId,        kAudioLoopCommandId,        kAudioReverseCommandId,
    kAudioPropertiesCommandId,    kAudioPositionCommandId,    kAudioInsertLoopCommandId,
    kAudioInsertReverseCommandId, kAudioInsertVolumeCommandId};
}  // namespace

IFrameWindow::Style IVisualAudioTrack::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::sizingBorder |
           IFrameWindow::minimizeButton | IFrameWindow::maximizeButton;
}

IRectangle IVisualAudioTrack::defaultFramingSpec(int screenWidth) {
    const ISize screen = IApplication::current().screenSize();
    // A screen exactly 800 wide still gets the smaller frame. At 1024 x 768 the corner's height is
    // 768 - 516 = 252, at 800 x 600 it is 600 - 411 = 189.
    if (screenWidth > kAudioWideScreen)
        return IRectangle(IPoint(kAudioWideFrameLeft, screen.height() - kAudioWideFrameBelowTop),
                          kAudioWideFrameSize);
    return IRectangle(IPoint(kAudioFrameLeft, screen.height() - kAudioFrameBelowTop),
                      kAudioFrameSize);
}

IToolBarButton& IVisualAudioTrack::toolButton(unsigned long id) const {
    for (int i = 0; i < 4; ++i)
        if (kToolIds[i] == id) return *m_buttons[i];
    // An unknown id yields the Add Wave button, since a reference has to refer to something.
    return *m_buttons[0];
}

// The tool bar buttons must already exist, because connectButtons dereferences all four.
IVisualAudioTrack& IVisualAudioTrack::initializePart() {
    connectButtons();
    attachCommands();
    return *this;
}

void IVisualAudioTrack::connectButtons() {
    const std::function<void()> actions[4] = {
        [this] { openWaveFile(); },
        [this] {
            // Switching the format changes the labels alone; the ruler keeps its width, so a
            // repaint is enough.
            m_rulerFormat = audioRulerBeats;
            m_ruler->refresh();
        },
        [this] {
            m_rulerFormat = audioRulerTime;
            m_ruler->refresh();
        },
        // One bar past the whole ruler: a paint covers only what the view port shows, and
        // its count would make the ruler narrower.
        [this] {
            // If the last paint counted 5 bars but the ruler holds 12, the larger count wins and
            // the ruler grows to 13. m_rulerWidth - 1 is the last x inside the ruler.
            setBars(std::max(m_barsDrawn,
                             audioRulerBarsUpTo(m_rulerWidth - 1, m_model->scale().beatsPerBar())) +
                    1);
        },
    };
    for (int i = 0; i < 4; ++i) {
        m_connections[i] = std::make_unique<IConnection>(IButton::buttonClickId, actions[i]);
        m_connections[i]->handleNotificationsFor(*m_buttons[i]);
    }
}

// Sets the width outright, even to a smaller one. Callers that must not shrink the ruler compare
// first, as Add Bar and positionCommand do.
void IVisualAudioTrack::setBars(int bars) {
    m_rulerWidth = audioRulerWidthFor(bars, m_model->scale().beatsPerBar());
    updateContainerSize();
}

void IVisualAudioTrack::setBusy(bool busy) {
    // The model's flag backs the refusals; greying the controls merely shows them. Of the tool
    // buttons just Add Wave is disabled, because the other three alter the display and not the
    // track. hasItem is asked first since a pop-up need not contain all the listed items.
    m_model->setBusy(busy);
    m_buttons[0]->enable(!busy);
    if (m_popUp)
        for (unsigned long id : kChangingItems)
            if (m_popUp->hasItem(id) && busy) m_popUp->disableItem(id);
}

void IVisualAudioTrack::openWaveFile() {
    // Tested before the file dialog opens, so that the user is not asked for a file that would
    // then be refused.
    if (m_model->busy()) return;
    IFileDialog::Settings settings;
    settings.setTitle(kAudioWaveDialogTitle).setFileName(kAudioWaveDialogPattern).setOpenDialog();
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    if (!dialog.pressedOK()) return;
    IAudioEventObject* object = m_model->addWave(dialog.fileName().c_str());
    // Null means that no object came of the file; the message is shown and the display is left as
    // it was.
    if (!object) {
        IMessageBox box(this);
        box.show(kAudioLoadError, IMessageBox::okButton | IMessageBox::errorIcon);
        return;
    }
    // Scrolling comes last, so that it works on the container with its new size and icons.
    updateContainerSize();
    showObjects();
    scrollToObject(object);
}

void IVisualAudioTrack::clearAudioTrack() {
    m_model->clearAudioTrack();
    // m_popUpObject is a plain pointer to one of the model's objects and owns nothing, so it is
    // dropped when the objects are replaced or removed.
    m_popUpObject = nullptr;
    updateContainerSize();
    showObjects();
}

void IVisualAudioTrack::loadAudioEvents() {
    m_popUpObject = nullptr;
    m_model->loadAudioEvents();
    updateContainerSize();
    showObjects();
    // Each object as it comes: the last one shows.
    if (!m_model->objects().empty()) scrollToObject(m_model->objects().back().get());
    m_ruler->refresh();
}

void IVisualAudioTrack::eventCommand(unsigned long id) {
    // The pointer dates from when the menu was opened, so the model is asked whether it still
    // holds the object before anything is done with it. propertiesCommand and positionCommand
    // repeat this check for themselves.
    IAudioEventObject* object = m_model->holds(m_popUpObject) ? m_popUpObject : nullptr;
    switch (id) {
        case kAudioLoopCommandId:
            if (object) m_model->toggleLoop(*object);
            break;
        case kAudioReverseCommandId:
            if (object) m_model->toggleReverse(*object);
            break;
        case kAudioPropertiesCommandId:
            propertiesCommand();
            break;
        case kAudioPositionCommandId:
            positionCommand();
            break;
        case kAudioDeleteCommandId:
            // The pointer is forgotten only after a successful delete; a refused one leaves the
            // object in place and still selected for the menu.
            if (object && m_model->deleteObject(object)) m_popUpObject = nullptr;
            break;
        case kAudioInsertLoopCommandId:
            insertCommand(audioCommandLoop);
            break;
        case kAudioInsertReverseCommandId:
            insertCommand(audioCommandReverse);
            break;
        case kAudioInsertVolumeCommandId:
            insertCommand(audioCommandVolume);
            break;
        default:
            break;
    }
    // Runs for every id, refused commands included, so the icons match the model whatever the
    // command did.
    showObjects();
}

void IVisualAudioTrack::propertiesCommand() {
    IAudioEventObject* object = m_model->holds(m_popUpObject) ? m_popUpObject : nullptr;
    // The model's refusal would come too late here, after a dialog had been filled in, so busy is
    // tested up front.
    if (!object || m_model->busy()) return;
    if (object->isWave()) {
        editWave(*object);
        return;
    }
    // Loop and reverse events end here, having no properties to edit.
    if (object->kind() != audioCommandVolume) return;
    int volume = 0;
    IVolume dialog(15000, IWindow::desktopWindow(), this, volume);
    // The dialog lives on the stack, so it must not delete itself when it closes. The other
    // dialogs of this window need the same call before they are shown.
    dialog.setAutoDeleteObject(false);
    dialog.initializePart();
    if (dialog.showModally() == 1) m_model->setVolume(*object, volume);
}

// A new editor each time, shown modally; the wave and its samples stay with the track.
void IVisualAudioTrack::editWave(IAudioEventObject& object) {
    // A wave pointer is used only while the track's slot table still lists it; slotOf gives a
    // negative number for one it does not know.
    if (!object.wave || m_model->track().slots().slotOf(object.wave) < 0) return;
    IWaveEditor editor(kWaveEditorId, IWindow::desktopWindow(), this, m_screenWidth);
    editor.setAutoDeleteObject(false);
    editor.initializePart();
    editor.setWave(object.wave);
    editor.setModifiedFlag(m_model->modifiedFlag());
    editor.showModally();
}

void IVisualAudioTrack::positionCommand() {
    IAudioEventObject* object = m_model->holds(m_popUpObject) ? m_popUpObject : nullptr;
    if (!object || m_model->busy()) return;
    int numerator = 4, denominator = 4;
    // The meter of bar 1 serves the whole track, both for the dialog's ranges and for turning the
    // answer into a time.
    ITrack::meterAt(1, numerator, denominator);
    const int division = sequenceHeader.division;
    int bar = 1, beat = 1, tick = 0;
    IAudioPosition dialog(15000, IWindow::desktopWindow(), this, division, numerator, denominator,
                          bar, beat, tick);
    dialog.setAutoDeleteObject(false);
    dialog.initializePart();
    if (dialog.showModally() != 1) return;
    const int time = audioPositionTime(division, numerator, denominator, bar, beat, tick);
    const int x = m_model->scale().xOfTime(time);
    // A refused move returns before the ruler is touched, so a time that was not accepted cannot
    // widen it.
    if (!m_model->moveObject(*object, time, x)) return;
    if (m_rulerWidth < x)
        setBars(static_cast<int>(static_cast<unsigned>(time) / m_model->scale().barTicks()) + 1);
}

void IVisualAudioTrack::insertCommand(int kind) {
    // The event goes to the stored menu point and does not need an object under it, unlike the
    // other commands of the menu.
    IAudioEventObject* object = m_model->insertEvent(kind, m_menuPoint.x(), m_menuPoint.y());
    if (!object || kind != audioCommandVolume) return;
    // The new icon is shown before the dialog opens. Leaving the dialog without a 1 keeps the
    // inserted event and skips setVolume.
    showObjects();
    int volume = 0;
    IVolume dialog(15000, IWindow::desktopWindow(), this, volume);
    dialog.setAutoDeleteObject(false);
    dialog.initializePart();
    if (dialog.showModally() == 1) m_model->setVolume(*object, volume);
}

void registerAudioTrackWindow() {
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::audioTrack,
        [](const SecondaryWindowContext& context) -> std::unique_ptr<ISecondaryWindow> {
            // Without an audio track there is nothing to show, so the caller must be ready for a
            // null window.
            if (!context.audioTrack) return nullptr;
            auto window = std::make_unique<IVisualAudioTrack>(
                kAudioTrackWindowId, IWindow::desktopWindow(), context.owner, context.audioTrack,
                context.modified, context.screenWidth);
            // The window is connected before it is handed over, so the receiver need not call
            // initializePart. setSequence just stores a pointer, which the sequence must outlive
            // for as long as the window uses it.
            window->initializePart();
            window->setSequence(context.sequence);
            return window;
        });
}
