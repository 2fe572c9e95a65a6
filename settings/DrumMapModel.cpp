/*
 * Holds which drum list is open and carries out the changes to the profile. The open calls only
 * record a state and a name; the records themselves travel through drumRecordsOf or newDrumRecords
 * to the caller and come back as an argument of save. save and remove do all their checks and
 * questions before the first write, and close the list only after the last.
 */
#include "settings/DrumMapModel.hpp"

#include "platform/profile/IProfile.hpp"
#include "settings/DrumMapKeys.hpp"
#include "settings/DrumMapTexts.hpp"

namespace settings {

std::vector<DrumRecordStruct> newDrumRecords() {
    std::vector<DrumRecordStruct> records;
    // Stops at 81, as 35 + 47 = 82 is excluded.
    for (int key = kFirstDefaultDrumKey; key < kFirstDefaultDrumKey + kDefaultDrumCount; ++key)
        records.push_back({kEmptyDrumName, IString(key), drumKeyName(IString(key))});
    return records;
}

std::vector<DrumRecordStruct> drumRecordsOf(const IProfile& drums, const IString& list) {
    std::vector<DrumRecordStruct> records;
    // Keys that fail the check are kept with an empty key name; save refuses them until they are
    // corrected.
    for (const IString& key : drums.keyNames(list))
        records.push_back({drums.elementWithKey(key, list), key, drumKeyName(key)});
    return records;
}

void DrumMapModel::openNew() {
    m_state = OpenState::newList;
    m_openName = "";
}

void DrumMapModel::openExisting(const IString& list) {
    m_state = OpenState::existing;
    m_openName = list;
}

void DrumMapModel::close() {
    m_state = OpenState::none;
    m_openName = "";
}

DrumMapModel::SaveResult DrumMapModel::save(IProfile& drums, const IString& name,
                                            const std::vector<DrumRecordStruct>& records,
                                            const Question& replace, std::size_t* badRecord) {
    if (name.isEmpty()) return SaveResult::nameMissing;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DrumKeyCheck check = checkDrumKey(records[i].key);
        if (check == DrumKeyCheck::valid) continue;
        if (badRecord) *badRecord = i;
        return check == DrumKeyCheck::empty        ? SaveResult::keyMissing
               : check == DrumKeyCheck::notNumeric ? SaveResult::keyNotNumeric
                                                   : SaveResult::keyOutOfRange;
    }
    // An existing list saved under its own name replaces itself without a question; under another
    // name it asks like a new one. An empty replace function counts as No.
    const bool replacesOther = m_state != OpenState::existing || name != m_openName;
    if (replacesOther && drums.containsApplication(name) && !(replace && replace()))
        return SaveResult::declined;
    IProfile::Transaction transaction(drums);
    // Clears the list first, so keys that are no longer among the records do not survive.
    drums.deleteElementWithApplication(name);
    for (const DrumRecordStruct& record : records)
        drums.addOrReplaceElementWithKey(record.key, record.name, name);
    transaction.commit();
    // Comes after the commit: if a write throws, the list stays open.
    close();
    return SaveResult::saved;
}

DrumMapModel::DeleteResult DrumMapModel::remove(IProfile& drums, const IString& list,
                                                const Question& confirm) {
    if (list == kDefaultDrumList) return DeleteResult::protectedList;
    if (!(confirm && confirm())) return DeleteResult::declined;
    drums.deleteElementWithApplication(list);
    close();
    return DeleteResult::deleted;
}

void DrumMapModel::makeDefault(IProfile& sequenceIni, const IString& list) {
    sequenceIni.addOrReplaceElementWithKey(kDrumGridDefaultKey, list, kDrumGridApp);
}

}  // namespace settings
