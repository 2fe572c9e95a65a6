#pragma once
// One record of the drum-map editor's container: instrument name, key as typed, key name.

#include "platform/ui/IContainerObject.hpp"
#include "settings/DrumMapModel.hpp"

class IDrumObject : public IContainerObject {
  public:
    explicit IDrumObject(const settings::DrumRecordStruct& record)
        : instrumentName(record.name), key(record.key), keyName(record.keyName) {}
    settings::DrumRecordStruct record() const { return {instrumentName, key, keyName}; }

    IString instrumentName, key, keyName;
};
