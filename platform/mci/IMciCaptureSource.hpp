#pragma once
// Where a recording device's samples come from: the test source, ALSA, and JACK to come.
// The device calls read and stop on its capture thread, everything else on the thread that
// drives the device (open at the mix set-up, start at the first buffer, close at the end);
// never two at a time.
//
// A source whose samples arrive on a thread of their own (JACK's process callback) keeps
// them in a single-producer/single-consumer ring that read empties: that callback may not
// lock, allocate or wait, and read may wait on the ring only as described below.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>

#include "platform/mci/MciTypes.hpp"

class IMciCaptureSource {
  public:
    virtual ~IMciCaptureSource() = default;

    // Short name for messages ("test", "alsa").
    virtual const char* name() const = 0;

    // Opens the input in the (checked) format at the mix set-up, so that a missing device
    // shows then. mciSuccess or a code; the detail of a failure goes to mciSetErrorDetail.
    virtual unsigned long open(const MciWaveFormatStruct& format) = 0;

    // Begins a take: the first read after it returns the take's first frames.
    virtual unsigned long start() = 0;

    // Waits until at least one frame is there or stop is requested, then copies whole frames
    // into the space (a whole number of frames long) and sets bytesRead. Once stop is
    // requested it waits no more: it returns what it holds already, else 0 bytes, so that the
    // device can hand the take's last frames over. mciCaptureOverrun reports a loss the
    // source has recovered from; any other code ends the take.
    virtual unsigned long read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                               std::stop_token stop) = 0;

    // Ends the take; a later start begins a new one.
    virtual void stop() = 0;

    // Gives the input back; open may follow again.
    virtual void close() = 0;

    // True when the source delivers in real time (the capture thread then asks for a
    // time-critical priority).
    virtual bool isRealTime() const = 0;
};
