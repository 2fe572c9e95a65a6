/*
 * Turns four dials into live controls of the audio library. An index into kMasterDials ties
 * everything together: it selects the library control and label text, the window ids, the grid
 * column and the connection. The constructor fills the dials from the library, initializePart then
 * connects them, and from there a turned dial runs dialChanged, which calls the library and stores
 * its result. The menu command reaches all this through openAudioMasterSettings.
 */
#include "audio/IMasterAudio.hpp"

#include "audio/AudioTrackConstants.hpp"
#include "mainwin/AudioLibrarySession.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "resources/MainWindowIds.hpp"

namespace {

// The value in force; without a library to ask (digital audio off) the neutral one, which
// a library starts with.
long valueInForce(int control) {
    int value = 0;
    // Whatever a failed query leaves in value is ignored, as any result but audioSuccess falls
    // through to the neutral table.
    if (audioQueryMasterControl(control, value) == audioSuccess) return value;
    return masterNeutralValues[masterSlot(control)];
}

unsigned long columnOf(int index) {
    // Index 0 gives the first dial column and index 3 the one three steps further; a dial and its
    // label share the column.
    return kMasterFirstDialColumn + kMasterColumnStep * static_cast<unsigned long>(index);
}

}  // namespace

IFrameWindow::Style IMasterAudio::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::sizingBorder;
}

IRectangle IMasterAudio::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    return IRectangle(IPoint(kMasterAudioLeft, screen.height() - kMasterAudioBelowTop),
                      kMasterAudioSize);
}

IMasterAudio::IMasterAudio(unsigned long id, IWindow* parent, IWindow* owner,
                           ISoundControl* control, const IRectangle& rect,
                           const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_control(control) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kAudioClientId, this, this);
    m_canvas->setBackgroundColor(IColor::black);
    m_canvas->setFont(IFont("WarpSans", 9));
    for (int i = 0; i < kMasterDialCount; ++i) {
        auto& dial = m_dials[i];
        dial = std::make_unique<ICircularSlider>(kMasterFirstDialId + i, m_canvas.get(),
                                                 m_canvas.get());
        // Set before the dials are wired, so that opening sends nothing.
        dial->setArmRange(kMasterDialLowest, kMasterDialHighest);
        // The range is already set, so the value is placed within the dial's own limits.
        dial->setValue(valueInForce(kMasterDials[i].control));
        dial->setMinimumSize(kMasterDialSize);
        // Treble alone gets its own step; the other dials keep the slider's default.
        if (kMasterDials[i].control == audioMasterTreble)
            dial->setRotationIncrement(kMasterTrebleIncrement);
        auto& label = m_labels[i];
        label =
            std::make_unique<IStaticText>(kMasterFirstLabelId + i, m_canvas.get(), m_canvas.get());
        label->setText(kMasterDials[i].label);
        label->setForegroundColor(IColor::yellow);
        label->setBackgroundColor(IColor::black);
        label->setAlignment(IStaticText::center);
        label->setMinimumSize(kMasterLabelSize);
        m_canvas->addToCell(dial.get(), columnOf(i), kMasterDialRow);
        m_canvas->addToCell(label.get(), columnOf(i), kMasterLabelRow);
        // The last argument lets the column grow when the user resizes the frame, as it does for
        // the dial row below.
        m_canvas->setColumnWidth(columnOf(i), kMasterDialSize.width(), true);
    }
    m_canvas->setRowHeight(kMasterDialRow, kMasterDialSize.height(), true);
    setClient(m_canvas.get());
    setAutoDeleteObject(true);
}

// Stops the connections while the dials still exist; they are null if initializePart was not
// called.
IMasterAudio::~IMasterAudio() {
    for (int i = 0; i < kMasterDialCount; ++i)
        if (m_connections[i]) m_connections[i]->stopHandlingNotificationsFor(*m_dials[i]);
}

IMasterAudio& IMasterAudio::initializePart() {
    makeConnections();
    return *this;
}

void IMasterAudio::makeConnections() {
    for (int i = 0; i < kMasterDialCount; ++i) {
        // The index is captured by value, so the handler still knows its dial after the loop has
        // ended.
        m_connections[i] = std::make_unique<IConnection>(ICircularSlider::valueChangedId,
                                                         [this, i] { dialChanged(i); });
        m_connections[i]->handleNotificationsFor(*m_dials[i]);
    }
}

// The library's result is kept in the sound-control block and not acted on.
void IMasterAudio::dialChanged(int index) {
    const int result =
        audioMasterControl(kMasterDials[index].control, static_cast<int>(m_dials[index]->value()));
    // Each change overwrites the result of the one before, so the block shows the latest call
    // alone.
    if (m_control) m_control->result = result;
}

unsigned long openAudioMasterSettings(IWindow* owner, ISoundControl* control) {
    auto dialog =
        std::make_unique<IMasterAudio>(kMasterAudioId, IWindow::desktopWindow(), owner, control);
    // The unique_ptr owns the dialog, so the auto-delete set by the constructor must go off before
    // showing; otherwise the object would be deleted twice.
    dialog->setAutoDeleteObject(false);
    dialog->initializePart();
    dialog->showModally();
    return 0;
}

void registerAudioMasterSettings() {
    // Owner and sound-control block are taken from the context when the command runs, not when it
    // is registered.
    MenuCommandRegistry::registerCommand(kAudioSettingsItem, [](const MenuCommandContext& c) {
        return int(openAudioMasterSettings(c.window.owner, c.window.soundControl));
    });
}
