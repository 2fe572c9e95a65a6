/*
 * Turns a result code into the title and advice lines of an error window. A fixed table holds the
 * known codes with their texts as plain C strings; the lookup walks it from the top and copies the
 * matching row into IString objects that belong to the caller. A code without a row still gets a
 * usable text that names the number.
 */
#include "engine/wrapper/RealTimeMidiErrorTexts.hpp"

#include <array>

namespace {

struct Entry {
    int code;
    const char* title;
    std::vector<const char*> lines;
};

// The advice speaks of what a Linux user can check: the MIDI device, the JACK or ALSA
// sound server and the KESTRUNE_MIDI choice of backend.
const std::array<Entry, 8>& table() {
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid. The array size must follow the number of rows: with fewer rows than 8 the remaining
    // entries would have code 0 and a null title, and a lookup of 0 would match one of them.
    static const std::array<Entry, 8> entries{{
        {7001,
         "Duplicate Instance Name",
         {"There is another MIDI application running that has the",
          "same application name as Kestrune Sequencer.  Stop ",
          "the other application and restart this one"}},
        {7002,
         "Hardware failure",
         {"There is a hardware conflict or RTMIDI was not able to ",
          "enable the MIDI device. Check that it is connected and",
          "that JACK or the ALSA sequencer runs (KESTRUNE_MIDI)."}},
        {7003,
         " RealTime MIDI Subsystem failure",
         {"RTMIDI internal problem. Shut down this application", "and reboot."}},
        {7008,
         "There are no RTMIDI devices available",
         {"There are no MIDI devices available. KESTRUNE_MIDI may",
          "be none; else check that JACK or ALSA is running."}},
        {7013,
         "No default hardware node",
         {"There is no RTMIDI compatible backend. KESTRUNE_MIDI",
          "must name virtual, jack, alsa or none."}},
        {7016,
         "RTMIDI Resource Not Available",
         {"There are too many RTMIDI applications running at the",
          "same time.  Shut down one or more RTMIDI applications",
          "and try running this program again."}},
        {7017,
         "Driver can only send messages",
         {"The MIDI device may not be configured correctly. Check",
          "its ports in JACK or ALSA and KESTRUNE_MIDI."}},
        {7018,
         "Driver can only receive messages",
         {"The MIDI device may not be configured correctly. Check",
          "its ports in JACK or ALSA and KESTRUNE_MIDI.", " ", " ",
          "               You will only be able to playback sequences."}},
    }};
    return entries;
}

}  // namespace

RealTimeMidiErrorText realTimeMidiErrorText(int code) {
    for (const Entry& entry : table()) {
        if (entry.code != code) continue;
        RealTimeMidiErrorText text{entry.title, {}};
        // Lines made of a single blank are copied too, as they space out the advice.
        for (const char* line : entry.lines) text.lines.emplace_back(line);
        return text;
    }
    // Code 7005, for example, has no row and gets one line that ends in its number.
    return {"RTMIDI error", {IString("Error with RTMIDI: Error Code:") + IString(code)}};
}
