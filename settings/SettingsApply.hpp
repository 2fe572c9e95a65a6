#pragma once
// What Apply does with the pages: every application of SEQUENCE.INI in one write, the
// colour record, and the settings that take effect at once through the transport and the
// wrapper. An unselected port, patch list or numeric range keeps its stored key.

#include "platform/base/IString.hpp"
#include "settings/SettingsPages.hpp"

class IProfile;
class IMidiTimerServices;
class IRealTimeMidi;

namespace settings {

// Writes the pages in one transaction. A failed write throws (IAccessError) and leaves the
// file and the image as they were.
void storeSettingsPages(IProfile& profile, const SettingsPagesStruct& pages);

// The colour record takes the column colours, the file-format tag and the division; its
// changed flag stays as it is.
void copyToColorRecord(const SettingsPagesStruct& pages, GridColorSettings& record);

// "MThd" for "SMF", else the spin's text.
IString fileFormatTag(const IString& shown);

// Timer interval, metronome output (wave file or MIDI click), count-off and the ports.
// Nothing without a transport; the ports only when selected.
void applyToEngine(const SettingsPagesStruct& pages, IMidiTimerServices* transport,
                   IRealTimeMidi* wrapper);

}  // namespace settings
