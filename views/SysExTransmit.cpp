/*
 * Packs a header and one whole message into a single contiguous record and passes it to the
 * real-time MIDI subsystem.
 */
#include "views/SysExTransmit.hpp"

#include <cstring>

#include "engine/wrapper/RealTimeMidiCalls.hpp"

bool transmitSysEx(std::uint32_t source, const SysExBytes& message) {
    if (!isWholeSysEx(message)) return false;
    // Value-initialised so that no header field goes out indeterminate.
    RtMidiSysExHeader header{};
    header.instance = source;
    std::vector<std::uint8_t> record(rtmidiSysExHeaderBytes + message.size());
    std::memcpy(record.data(), &header, rtmidiSysExHeaderBytes);
    std::memcpy(record.data() + rtmidiSysExHeaderBytes, message.data(), message.size());
    rtmidiSendSysEx(record.data(), static_cast<std::uint32_t>(record.size()), 0);
    return true;
}
