// What the chunk reader reaches of the grid and the MIDI wrapper, left out of the fuzz
// build (both are null there): the real ones need the window system and a MIDI backend.

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/TrackGrid.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "sequence/IMidiTrack.hpp"

void IMidiTrack::showCell(int, const IString&) const {}
RtMidiHandle IRealTimeMidi::applicationInstanceAt(int) const {
    return 0;
}
int rtmidiSendBlock(const void*, std::uint32_t, std::uint32_t) {
    return 0;
}
IString trackGridChannelText(int channel) {
    return IString(channel + 1);
}
