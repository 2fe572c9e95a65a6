/*
 * Collects stream output in a fixed block and passes it to the file replacement when the block is
 * full or the stream is flushed. Exceptions of the IException family become the failure values
 * that streambuf callers expect, and ostream turns those into its bad bit.
 */
#include "platform/base/FileReplacementStream.hpp"

#include <cstring>

#include "platform/base/IException.hpp"

// The base is constructed before m_buffer exists, so it starts with no buffer. Setting it
// afterwards also clears the bad bit that a null buffer causes.
FileReplacementStream::FileReplacementStream(IFileReplacement& file)
    : std::ostream(nullptr), m_buffer(file) {
    rdbuf(&m_buffer);
}

// What is still buffered is not written: a caller that wants it flushes and checks.
FileReplacementStream::~FileReplacementStream() = default;

FileReplacementStream::Buffer::Buffer(IFileReplacement& file) : m_file(file) {
    setp(m_block.data(), m_block.data() + m_block.size());
}

bool FileReplacementStream::Buffer::drain() {
    const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
    // Emptied before the write, so bytes that failed are not sent again by a later flush.
    setp(m_block.data(), m_block.data() + m_block.size());
    if (count == 0) return true;
    try {
        m_file.write(m_block.data(), count);
        return true;
    } catch (const IException&) {
        return false;
    }
}

// An eof argument asks only for room, so success is reported with a value other than eof.
FileReplacementStream::Buffer::int_type FileReplacementStream::Buffer::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize FileReplacementStream::Buffer::xsputn(const char* bytes, std::streamsize count) {
    if (count > epptr() - pptr()) {
        if (!drain()) return 0;
        // A large write goes to the file at once rather than through the block.
        if (count >= static_cast<std::streamsize>(m_block.size())) {
            try {
                m_file.write(bytes, static_cast<std::size_t>(count));
            } catch (const IException&) {
                return 0;
            }
            return count;
        }
    }
    // Here count fits: either there was room already, or the block was just drained and count is
    // smaller than it.
    std::memcpy(pptr(), bytes, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
}

int FileReplacementStream::Buffer::sync() {
    return drain() ? 0 : -1;
}
