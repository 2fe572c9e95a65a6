/*
 * Builds note-on messages and wraps instance calls; a call that does not return ok is recorded by
 * EXPECT_EQ without ending the test, so the helper still returns a value.
 */
#pragma once
// Small helpers of the subsystem tests, whatever backend they run on.

#include "platform/rtmidi/RtMidiApi.hpp"

#include <gtest/gtest.h>

#include <vector>

inline RtMidiMessage note(RtMidiHandle source, std::uint8_t key, std::int32_t time = 0) {
    RtMidiMessage m;
    m.instance = source;
    m.time = time;
    // Note-on for the first MIDI channel; velocity 0 would mean note-off.
    m.status = 0x90;
    m.data1 = key;
    m.data2 = 100;
    return m;
}

inline std::vector<RtMidiInstanceRecord> listInstances() {
    int count = 0;
    EXPECT_EQ(rtmidiInstanceCount(count), RtMidiResult::ok);
    // The count must come first, as it sizes this buffer; at zero, data() may be null.
    std::vector<RtMidiInstanceRecord> records(count);
    EXPECT_EQ(rtmidiInstanceList(count, records.data()), RtMidiResult::ok);
    return records;
}

inline RtMidiHandle createApplication(const char* name) {
    RtMidiHandle handle = 0;
    EXPECT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, handle, name), RtMidiResult::ok);
    return handle;
}
