#pragma once
// The sample descriptor that the program and the audio device library share: 24 bytes,
// little-endian. The data address fills offsets 0-7 (the program never reads offset 4 on
// its own). Lengths and loop points count bytes.

#include <cstdint>

struct SampleStruct {
    unsigned char* data;      // set by audioAllocateData or audioLoadFile
    std::uint32_t length;     // bytes of sample data
    std::uint32_t loopStart;  // bytes
    std::uint32_t loopEnd;    // bytes; the loaders set it to the length
    std::uint16_t rate;       // Hz
    std::uint16_t flags;      // sampleFlag... bits
};

static_assert(sizeof(void*) == 8, "the descriptor's data address takes offsets 0-7");
static_assert(sizeof(SampleStruct) == 24);

constexpr std::uint16_t sampleFlag16Bit = 0x0001;
constexpr std::uint16_t sampleFlagLoop = 0x0010;
// The program reverses the bytes itself; the library plays the data as it stands.
constexpr std::uint16_t sampleFlagReverse = 0x0080;
constexpr std::uint16_t sampleFlagStereo = 0x0100;
