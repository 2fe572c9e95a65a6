/*
 * Writes and recognises the program's events of meta type 0x7F. Event bytes are read 1-based
 * without the FF: type at 1, length at 2, and in short events the data from 3. Settings have a
 * fixed form that is checked byte by byte, while tagged events are matched only by how their data
 * begins.
 */
#include "sequence/ProgramMetaEvents.hpp"

#include <cstring>

#include "sequence/MidiTables.hpp"

CEvent makeSettingEvent(const char* word, int value) {
    if (value < 0) value = 0;
    if (value > kSettingValueMax) value = kSettingValueMax;
    // Pads to three digits, so 5 becomes "005"; the clamp above keeps it from needing a fourth.
    const IString digits = IString::format("%.3d", value);
    CEvent event;
    event.setKind(kKindMeta);
    CEvent::Bytes& bytes = event.bytes();
    bytes.addAsLast(kMetaSequencerSpecific);
    bytes.addAsLast(static_cast<unsigned char>(kSettingDataLength));
    for (int i = 0; i < 4; ++i) bytes.addAsLast(static_cast<unsigned char>(word[i]));
    for (int i = 1; i <= 3; ++i) bytes.addAsLast(static_cast<unsigned char>(digits.charAt(i)));
    return event;
}

bool hasProgramTag(const CEvent& event, const char* tag) {
    if (event.kind() != kKindMeta || event.byteAt(1) != kMetaSequencerSpecific) return false;
    const std::size_t data = event.metaDataPosition();
    const std::size_t length = std::strlen(tag);
    // The tag's last byte stands at data + length - 1: with data at 3, a four-letter tag needs 6
    // bytes.
    if (data == 0 || event.numberOfBytes() < data + length - 1) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (event.byteAt(data + i) != static_cast<unsigned char>(tag[i])) return false;
    return true;
}

bool parseSettingEvent(const CEvent& event, SettingEventStruct& setting) {
    if (event.kind() != kKindMeta || event.byteAt(1) != kMetaSequencerSpecific) return false;
    // Nine bytes in all: type, length and seven data bytes.
    if (event.numberOfBytes() != 2 + kSettingDataLength || event.byteAt(2) != kSettingDataLength)
        return false;
    for (std::size_t i = 3; i <= 6; ++i)
        if (event.byteAt(i) < 'A' || event.byteAt(i) > 'Z') return false;
    IString digits;
    for (std::size_t i = 7; i <= 9; ++i) {
        const unsigned char c = event.byteAt(i);
        if (c < '0' || c > '9') return false;
        digits += static_cast<char>(c);
    }
    // The result is filled only after every check, so a refused event leaves setting as it was.
    setting.letter = static_cast<char>(event.byteAt(3));
    setting.value = static_cast<int>(digits.asInt());
    setting.digits = digits;
    return true;
}

int waveCarrierSlot(const CEvent& event) {
    if (!hasProgramTag(event, kWaveCarrierTag)) return -1;
    const std::size_t slot = event.metaDataPosition() + 4;
    if (event.numberOfBytes() < slot) return -1;
    return event.byteAt(slot);
}

IString settingDigitsForGrid(const IString& digits) {
    IString shown = digits;
    // Starts at the first digit and stops before the last: "050" becomes " 50" and "000" becomes "
    // 0".
    for (std::size_t i = 1; i < shown.length() && shown.charAt(i) == '0'; ++i)
        shown.charAt(i) = ' ';
    return shown;
}
