/*
 * Turns literal byte lists into events, chunks and input streams, and turns events and written
 * streams back into byte vectors, so that a test can compare both sides with ==.
 */
#pragma once
// Byte helpers for the chunk coding tests: events from bytes, chunks from event bytes.

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "sequence/CEvent.hpp"

using Bytes = std::vector<unsigned char>;

// The bytes come as ints so that literals need no cast; each keeps only its low eight bits.
inline CEvent eventOf(int time, unsigned char kind, std::initializer_list<int> bytes) {
    CEvent::Bytes list;
    for (int b : bytes) list.addAsLast(static_cast<unsigned char>(b));
    return CEvent(time, static_cast<char>(kind), list);
}

inline Bytes bytesOf(const CEvent& event) {
    Bytes bytes;
    for (unsigned char b : event.bytes()) bytes.push_back(b);
    return bytes;
}

inline Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The left operand is a copy, so a named vector stays unchanged and sums can be chained.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "MTrk", a big-endian length (the data's own unless given) and the data.
inline Bytes chunkOf(const Bytes& data, const char* id = "MTrk", long long length = -1) {
    const std::uint32_t n =
        length < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(length);
    // Exactly four characters are copied, so id must hold at least four.
    Bytes chunk(id, id + 4);
    // High byte first: 300 data bytes give 00 00 01 2C.
    chunk.push_back(static_cast<unsigned char>(n >> 24));
    chunk.push_back(static_cast<unsigned char>(n >> 16));
    chunk.push_back(static_cast<unsigned char>(n >> 8));
    chunk.push_back(static_cast<unsigned char>(n));
    return chunk + data;
}

inline std::istringstream streamOf(const Bytes& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

inline Bytes bytesOfStream(const std::ostringstream& out) {
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}
