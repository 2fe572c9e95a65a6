#pragma once
// The drum-map editor's logic over DRUMS.INI: which list is open (none, a new one, an
// existing one), the records a list opens with, and the changes Save, Del and De~f make.
// Each change is one file write; a refused or declined one writes nothing.

#include <functional>
#include <vector>

#include "platform/base/IString.hpp"

class IProfile;

namespace settings {

// One instrument of a list: its name, its key as typed and the key's note name.
struct DrumRecordStruct {
    IString name;
    IString key;
    IString keyName;
};

// Keys 35 to 81, each "(Empty)".
std::vector<DrumRecordStruct> newDrumRecords();
// The list's keys in the profile's order.
std::vector<DrumRecordStruct> drumRecordsOf(const IProfile& drums, const IString& list);

class DrumMapModel {
  public:
    enum class OpenState { none, newList, existing };
    enum class SaveResult {
        saved,
        nameMissing,
        keyMissing,
        keyNotNumeric,
        keyOutOfRange,
        declined
    };
    enum class DeleteResult { deleted, protectedList, declined };
    // Answers a Yes/No question: true for Yes.
    using Question = std::function<bool()>;

    OpenState state() const { return m_state; }
    const IString& openName() const { return m_openName; }

    void openNew();
    void openExisting(const IString& list);
    void close();

    // Writes the records under `name` (the open list's own name for an existing one):
    // the application is deleted and written anew in one write. Refused without a name
    // or with a record whose key is not 0-127 (`badRecord` then tells which, from 0); a
    // new list asks before it replaces a list of that name. Closes the list when saved.
    SaveResult save(IProfile& drums, const IString& name,
                    const std::vector<DrumRecordStruct>& records, const Question& replace,
                    std::size_t* badRecord = nullptr);
    // The default list stays; any other goes after a Yes. Closes an open list when deleted.
    DeleteResult remove(IProfile& drums, const IString& list, const Question& confirm);
    // SEQUENCE.INI "Drum Grid" / "Default" := the list.
    static void makeDefault(IProfile& sequenceIni, const IString& list);

  private:
    OpenState m_state = OpenState::none;
    IString m_openName;
};

}  // namespace settings
