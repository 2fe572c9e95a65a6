/*
 * Drives the settings notebook from construction to the end of its modal loop. The constructor
 * opens both profiles, fills a page structure from them and shows it in the controls; no button
 * answers until initializePart has made the connections. Apply runs one way: the controls and the
 * colour page go into a copy of the filled structure, that goes into the profile, and only after a
 * successful write into the colour record and the engine.
 */
#include "settings/Settings.hpp"

#include "mainwin/GridColorSettings.hpp"
#include "mainwin/GuardedProfile.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IButton.hpp"
#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/PatchLists.hpp"
#include "settings/PortEntries.hpp"
#include "settings/SettingsApply.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

namespace {

// The closing paragraph tells the user what applyToEngine does at once, so the two have to change
// together.
constexpr const char* kHelpPage =
    "<p>The pages of the notebook hold the program's settings:</p><ul>"
    "<li><b>Metronome</b>: the click (a wave file on the speakers, or a MIDI note) and the "
    "count-off before playing and recording.</li>"
    "<li><b>Connections</b>: the default MIDI input and output port.</li>"
    "<li><b>MIDI</b>: the thru channel and velocity, the patch list the track editor "
    "offers and how program numbers are counted.</li>"
    "<li><b>Colors</b>: the colours of the track grid's columns.</li>"
    "<li><b>Autostart</b>: the windows opened when the program starts.</li>"
    "<li><b>Audio</b>: the format of audio recordings.</li>"
    "<li><b>Advanced</b>: the engine's timer and the file format and time base of new "
    "sequences.</li></ul>"
    "<p><b>Apply</b> stores every page. Ports, timer, metronome and count-off take effect at "
    "once; thru, autostart windows and the audio format at the next start.</p>";

void showError(IWindow* owner, const IString& text) {
    IMessageBox box(owner);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

}  // namespace

const IString Settings::readyId = "Settings::ready";

const char* Settings::defaultTitle() {
    return kSettingsTitle;
}

IRectangle Settings::defaultFramingSpec() {
    // Taking the gap and the window's own height off the screen height gives the lower edge, which
    // keeps the title bar equally far from the top at any resolution.
    const int height = IApplication::current().screenSize().height();
    return IRectangle(IPoint(kSettingsLeft, height - kSettingsTopGap - kSettingsSize.height()),
                      kSettingsSize);
}

Settings::Settings(IRealTimeMidi* wrapper, IMidiTimerServices* transport, GridColorSettings* colors,
                   unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_wrapper(wrapper),
      m_transport(transport),
      m_colors(colors) {
    m_screenWidth = IApplication::current().screenSize().width();
    setFont(IFont("WarpSans", 9));
    // Needs m_screenWidth set first: a screen no wider than kCompactScreenWidth gets the smaller
    // port lists.
    m_controls = std::make_unique<SettingsControls>(*this, m_screenWidth <= kCompactScreenWidth);

    IString problem;
    // A problem is reported but does not end construction; the returned profile is read below and
    // kept for Apply.
    m_profile = openGuardedProfile(kSettingsProfileName, problem);
    if (!problem.isEmpty()) showError(this, problem);
    IString patchProblem;
    // Only the list names are needed from this profile, so it is released when the constructor
    // returns.
    std::unique_ptr<IProfile> patches = openGuardedProfile(kPatchProfileName, patchProblem);
    if (!patchProblem.isEmpty()) showError(this, patchProblem);

    m_filled = fillSettingsPages(*m_profile, instanceSlots(m_wrapper, kInstanceBufferSize),
                                 patchListNames(*patches));
    m_controls->show(m_filled);
    // Without a colour record there is no changed flag to point at, hence the null.
    m_colorPage =
        std::make_unique<ColorPage>(m_filled.colors, m_colors ? &m_colors->colorsChanged : nullptr);
    // Has to follow both the controls and the colour page, because it reads the one to paint the
    // other.
    showColors();

    m_help = std::make_unique<IHelpWindow>(id + 100, this, "Kestrune Sequencer");
    m_help->addPage(kSettingsHelpPanel, kSettingsTitle, kHelpPage);
    setAutoDeleteObject(true);
}

// The body runs before the members are destroyed, so the windows in m_connected, which m_controls
// owns, still exist while the connections let go of them.
Settings::~Settings() {
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*m_connected[i]);
}

// Keeps m_connections and m_connected in step: entry i of one belongs to entry i of the other, as
// the destructor expects. The window is held as a plain pointer and must live until then.
void Settings::connect(IWindow& window, const IString& id, std::function<void()> action) {
    m_connections.push_back(std::make_unique<IConnection>(id, std::move(action)));
    m_connections.back()->handleNotificationsFor(window);
    m_connected.push_back(&window);
}

bool Settings::makeConnections() {
    SettingsControls& c = *m_controls;
    const IString& click = IButton::buttonClickId;
    connect(*c.apply, click, [this] { apply(); });
    connect(*c.cancel, click, [this] { cancel(); });
    connect(*c.help, click, [this] { showHelp(); });
    connect(*c.midi.add, click, [this] { addPatchList(); });
    connect(*c.midi.edit, click, [this] { editPatchList(); });
    connect(*c.midi.remove, click, [this] { deletePatchList(); });
    // Either button can change which fields are usable, so both lead to the same rule.
    for (IRadioButton* output : {c.metronome.speakers.get(), c.metronome.midiOut.get()})
        connect(*output, click, [this] { m_controls->applyMetronomeRule(); });
    // The button's index is taken as the Pair value, so the column buttons must stand in the order
    // of that enumeration.
    for (int i = 0; i < GridColorSettings::pairCount; ++i)
        connect(*c.colors.columns[std::size_t(i)], click,
                [this, i] { columnSelected(GridColorSettings::Pair(i)); });
    connect(*c.colors.background, click, [this] { colorSideSelected(true); });
    connect(*c.colors.foreground, click, [this] { colorSideSelected(false); });
    // Loading a colour moves these spins too; colorSpinChanged returns early while m_loadingColor
    // is set.
    for (INumericSpinButton* spin : {c.colors.red.get(), c.colors.green.get(), c.colors.blue.get()})
        connect(*spin, INumericSpinButton::valueChangedId, [this] { colorSpinChanged(); });
    // The picked colour travels in the event, which the argument-free actions of connect() cannot
    // receive. The connection is therefore made by hand, and both vectors must still grow by one.
    m_connections.push_back(std::make_unique<IConnection>(
        IColorWheel::colorPickedId, [this](const INotificationEvent& event) {
            colorPicked(event.eventData().asUnsignedLong());
        }));
    m_connections.back()->handleNotificationsFor(*c.colors.wheel);
    m_connected.push_back(c.colors.wheel.get());
    return true;
}

// Call once, after construction: a second call would connect every control again. Observers hear
// readyId while the notebook is still hidden, and it is shown last.
Settings& Settings::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    m_controls->notebook->show();
    return *this;
}

void Settings::apply() {
    // read() copies the colours from m_filled, as they were at the start; the colour page holds
    // the edited ones, so they are put in afterwards.
    SettingsPagesStruct pages = m_controls->read(m_filled);
    pages.colors = m_colorPage->colors();
    try {
        storeSettingsPages(*m_profile, pages);
    } catch (const IAccessError& failure) {
        // The window stays open with the user's entries, and neither the colour record nor the
        // engine has been touched.
        showError(this, IString(kWriteFailedText) + failure.text());
        return;
    }
    if (m_colors) copyToColorRecord(pages, *m_colors);
    applyToEngine(pages, m_transport, m_wrapper);
    dismiss(1);
}

void Settings::cancel() {
    // The address of this flag was given to the colour page, so discarded edits must not leave it
    // set.
    if (m_colors) m_colors->colorsChanged = 0;
    dismiss(0);
}

void Settings::showHelp() {
    m_help->showPage(kSettingsHelpPanel);
}
