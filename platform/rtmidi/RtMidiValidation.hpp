#pragma once
// What may be sent. A status byte below 0x80, or a data byte of 0x80 or more inside a
// message, would put garbage on a device's wire, so such a send is refused whole.

#include "platform/rtmidi/RtMidiMessage.hpp"

#include <cstddef>
#include <cstdint>

// Data bytes that follow `status` in a short message; -1 when the status cannot be
// sent as one (below 0x80, F0 and F7 which belong to System Exclusive, undefined F4/F5).
int rtmidiDataByteCount(std::uint8_t status);

// The empty message (status and data all 0) only wakes a program blocked in retrieve;
// it travels to application instances and never reaches a device.
bool rtmidiIsWakeUp(const RtMidiMessage& message);

// RtMidiResult::ok or RtMidiResult::invalidMessage.
int rtmidiCheckMessage(const RtMidiMessage& message);
// System Exclusive bytes: F0, data bytes below 0x80, F7 at the end and nowhere else.
int rtmidiCheckSysEx(const std::uint8_t* bytes, std::size_t length);
// One complete message from a device: a short message or System Exclusive.
int rtmidiCheckDeviceBytes(const std::uint8_t* bytes, std::size_t length);
