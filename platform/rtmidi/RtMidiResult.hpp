#pragma once
// Result codes of the real-time MIDI subsystem. 0 is success; the failures are 7001-7018.
// The error window explains 7001-7003, 7008, 7013 and 7016-7018 to the user in its own
// words, so those keep the sense its texts give them.

struct RtMidiResult {
    static constexpr int ok = 0;
    // Another instance already has that name.
    static constexpr int duplicateName = 7001;
    // The backend could not open or enable a device.
    static constexpr int hardwareFailure = 7002;
    // The subsystem itself failed: it is shutting down, or a thread of it could not start.
    static constexpr int subsystemFailure = 7003;
    // No instance has that handle (never had, or it was deleted).
    static constexpr int invalidInstance = 7004;
    // No class has that handle, or instances of it cannot be created by a program.
    static constexpr int invalidClass = 7005;
    // A flag, count, length, record size word, request or pointer is not acceptable.
    static constexpr int invalidParameter = 7006;
    // A status byte below 0x80, a data byte of 0x80 or more, a status that cannot be sent
    // as a short message, or System Exclusive data that does not run from F0 to F7.
    static constexpr int invalidMessage = 7007;
    // There are no devices at all: the backend "none" was chosen.
    static constexpr int noDevices = 7008;
    // The instance is not enabled for that direction.
    static constexpr int notEnabled = 7009;
    // The link is there already.
    static constexpr int linkExists = 7010;
    // There is no such link.
    static constexpr int linkNotFound = 7011;
    // The buffer cannot hold even one message.
    static constexpr int bufferTooSmall = 7012;
    // KESTRUNE_MIDI names a backend that is unknown or not built into this program.
    static constexpr int noBackend = 7013;
    // A stop request ended the wait before input arrived.
    static constexpr int interrupted = 7014;
    // An instance name is empty or longer than 32 characters.
    static constexpr int invalidName = 7015;
    // Too many instances, links, pending messages or queued input.
    static constexpr int resourceNotAvailable = 7016;
    // The instance cannot be enabled for receiving (flag 1): it can only send.
    static constexpr int canOnlySend = 7017;
    // The instance cannot be enabled for sending (flag 2): it can only receive.
    static constexpr int canOnlyReceive = 7018;

    static constexpr int first = duplicateName;
    static constexpr int last = canOnlyReceive;
};

// A short English description of a result, for logs and test messages.
const char* rtmidiResultMeaning(int result);
