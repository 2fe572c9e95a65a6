/*
 * Builds sequence files byte by byte and gives the tests around them a common setting. The
 * builders nest: events are joined with +, chunk() puts an id and a length before them, and
 * header() goes in front of the chunks. The result is read through streamOf() or put on disk with
 * writeFile(). The fixture resets the program-wide objects on both sides of a test, while the last
 * two functions run an outside Python.
 */
#pragma once
// Helpers of the whole-file tests: files as bytes, a sequence of tracks that frees its
// own, the program-wide objects put back around each test, and python3-mido.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "mainwin/SequenceContents.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace seqfiletest {

using Bytes = std::vector<unsigned char>;

// Takes the left side by value, so a chain of + extends its own copy and the operands stay
// unchanged.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

inline Bytes be32(std::uint32_t n) {
    return {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
}

inline Bytes be16(unsigned n) {
    return {static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
}

// `length` changes only the declared length; six bytes of fields follow in every case. That is how
// a test makes a header that contradicts itself.
inline Bytes header(unsigned format, unsigned chunks, unsigned division = 480,
                    const char* tag = "MThd", std::uint32_t length = 6) {
    return text(tag) + be32(length) + be16(format) + be16(chunks) + be16(division);
}

inline Bytes chunk(const Bytes& data, const char* id = "MTrk") {
    return text(id) + be32(static_cast<std::uint32_t>(data.size())) + data;
}

// Delta and length take one byte each, so both must stay below 128 to be valid variable-length
// numbers. meta(0x01, "New") gives 00 FF 01 03 4E 65 77.
inline Bytes meta(int type, const std::string& data, int delta = 0) {
    return Bytes{static_cast<unsigned char>(delta), 0xFF, static_cast<unsigned char>(type),
                 static_cast<unsigned char>(data.size())} +
           text(data);
}

inline const Bytes kEnd{0x00, 0xFF, 0x2F, 0x00};

inline std::istringstream streamOf(const Bytes& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The program's sequence of track pointers, whose tracks it deletes.
struct LiveSequence {
    ISequence<IMidiTrack*> tracks;
    IAudioTrack audio;
    ~LiveSequence() { deleteTracks(tracks); }
};

// A derived fixture with its own SetUp must call this one first, or it starts with what an earlier
// test left.
class SequenceFileTest : public ::testing::Test {
  protected:
    void SetUp() override { resetSequenceGlobals(); }
    void TearDown() override { resetSequenceGlobals(); }
    std::string path(const std::string& name) const { return m_temporary.file(name); }

    TemporaryDirectory m_temporary{"kestrune-seqfile"};
    // Refers into m_temporary, so it must stay declared after it.
    const std::filesystem::path& m_dir = m_temporary.path();
};

// A python that has mido, or empty.
inline std::string pythonWithMido() {
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import mido' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return std::string();
}

// The standard output of a command, and its exit status.
inline std::string runCommand(const std::string& command, int& status) {
    // A status of -1 means the pipe could not be opened; otherwise it is the raw value from
    // pclose, where 0 means the command succeeded.
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    status = pclose(pipe);
    return output;
}

}  // namespace seqfiletest
