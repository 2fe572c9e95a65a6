/*
 * Loads fly-over and long texts for tool window controls into the string library. A table pairs
 * each control id with its two texts, and two fixed offsets turn the control id into the string
 * ids.
 */
#include "views/ToolWindowStrings.hpp"

#include "platform/ui/IResourceLibrary.hpp"
#include "views/IMIDIControllers.hpp"

namespace {

struct FlyOverStruct {
    unsigned long id;
    const char* flyText;
    const char* longText;
};

constexpr unsigned long kControllers = IMIDIControllers::windowId;
constexpr unsigned long kSysExEditor = 15800;
constexpr unsigned long kMixerPan = 15628;

const FlyOverStruct kTexts[] = {
    {kControllers + 1, "Select the controller to control", "Select the controller to control"},
    {kControllers + 3, "Select the value to send", "Select the value to send"},
    {kControllers + 6, "Select the MIDI Channel", "Select the MIDI Channel"},
    {kControllers + 7, "Transmit the controller message", "Transmit the controller message"},
    {kSysExEditor + 1, "Description of message", "Description of message"},
    {kSysExEditor + 2, "System Excusive bytes", "System Exclusive bytes"},
    {kSysExEditor + 3, "Company ID ", "Company ID"},
    {kSysExEditor + 4, "Add Company ID to SysEx bytes", "Add Company ID to SysEx bytes"},
    {kMixerPan, "Panning for Track", ""},
};

}  // namespace

void registerToolWindowStrings() {
    // Shared by all callers, so only the first call adds the strings.
    static bool done = false;
    if (done) return;
    done = true;
    IResourceLibrary& library = IResourceLibrary::current();
    for (const FlyOverStruct& text : kTexts) {
        // Control 15801 gets its fly-over text at 20801 and its long text at 25801.
        library.addString(text.id + kFlyTextOffset, text.flyText);
        // An empty long text adds no entry.
        if (*text.longText) library.addString(text.id + kLongTextOffset, text.longText);
    }
}
