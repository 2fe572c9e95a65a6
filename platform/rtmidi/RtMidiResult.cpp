/*
 * Turns a result code into a fixed English phrase with one switch over the constants of
 * RtMidiResult and a catch-all for other numbers.
 */
#include "platform/rtmidi/RtMidiResult.hpp"

// The returned text is a string literal, so it lives as long as the process and the caller must
// not free it. A constant added to RtMidiResult needs a case here, or it gets the default text.
const char* rtmidiResultMeaning(int result) {
    switch (result) {
        case RtMidiResult::ok:
            return "success";
        case RtMidiResult::duplicateName:
            return "another instance has that name";
        case RtMidiResult::hardwareFailure:
            return "the device could not be opened or enabled";
        case RtMidiResult::subsystemFailure:
            return "internal failure of the real-time MIDI subsystem";
        case RtMidiResult::invalidInstance:
            return "no instance has that handle";
        case RtMidiResult::invalidClass:
            return "no class has that handle, or it cannot have program instances";
        case RtMidiResult::invalidParameter:
            return "a flag, count, length, size word or pointer is wrong";
        case RtMidiResult::invalidMessage:
            return "the message has a bad status or data byte";
        case RtMidiResult::noDevices:
            return "there are no MIDI devices (backend none)";
        case RtMidiResult::notEnabled:
            return "the instance is not enabled for that direction";
        case RtMidiResult::linkExists:
            return "the link exists already";
        case RtMidiResult::linkNotFound:
            return "there is no such link";
        case RtMidiResult::bufferTooSmall:
            return "the buffer cannot hold one message";
        case RtMidiResult::noBackend:
            return "the chosen MIDI backend is unknown or not built";
        case RtMidiResult::interrupted:
            return "a stop request ended the wait";
        case RtMidiResult::invalidName:
            return "the instance name is empty or longer than 32 characters";
        case RtMidiResult::resourceNotAvailable:
            return "too many instances, links or waiting messages";
        // The name says what the instance can do, the text what was refused: setEnabled returns
        // 7017 when receiving is asked of an instance whose capabilities lack flag 1.
        case RtMidiResult::canOnlySend:
            return "the instance cannot be enabled for receiving";
        case RtMidiResult::canOnlyReceive:
            return "the instance cannot be enabled for sending";
        // Reached for numbers other than 0 and 7001-7018, so the function never returns null.
        default:
            return "unknown result";
    }
}
