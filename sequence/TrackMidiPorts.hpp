#pragma once
// The MIDI wrapper's instances a track sends to: one per output port and the default output.
// Any thread; the wrapper fills its slots before the threads that send exist.

#include "platform/rtmidi/RtMidiMessage.hpp"

class TrackMidiPorts {
  public:
    virtual ~TrackMidiPorts() = default;
    // Application instance of port 0-7; 0 (no instance) for any other port.
    virtual RtMidiHandle applicationInstanceAt(int port) const = 0;
    virtual RtMidiHandle outputInstance() const = 0;
};
