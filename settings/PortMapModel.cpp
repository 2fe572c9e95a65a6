/*
 * Turns the wrapper's slots into numbered rows carrying the user's names from the profile, and
 * writes edited names back under the same slot text.
 */
#include "settings/PortMapModel.hpp"

#include "platform/profile/IProfile.hpp"
#include "settings/ProfileReads.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

std::vector<PortRowStruct> portRows(const std::vector<IString>& slots, const IProfile& settings) {
    std::vector<PortRowStruct> rows;
    // Index 0 becomes number "1". The slot is looked up untrimmed, the same key storePortRows
    // writes.
    for (std::size_t i = 0; i < slots.size(); ++i)
        rows.push_back({IString(i + 1), slots[i], textOr(settings, slots[i], kPortsApp, "")});
    return rows;
}

void storePortRows(IProfile& settings, const std::vector<PortRowStruct>& rows) {
    if (rows.empty()) return;
    IProfile::Transaction transaction(settings);
    for (const PortRowStruct& row : rows)
        settings.addOrReplaceElementWithKey(row.address, row.name, kPortsApp);
    transaction.commit();
}

}  // namespace settings
