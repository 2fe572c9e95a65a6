/*
 * Collects a take's bytes in a file through plain descriptor calls, with -1 in m_fd marking it
 * closed. After finish or discard a further append throws, while closing again does nothing.
 */
#include "engine/recorder/AudioTakeFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/IException.hpp"

AudioTakeFile::AudioTakeFile(std::string path) : m_path(std::move(path)) {
    // Mode 0600 keeps the recording readable by its owner alone.
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_fd < 0) fail("cannot be created", errno);
}

AudioTakeFile::~AudioTakeFile() {
    close();
}

void AudioTakeFile::fail(const char* what, int error) const {
    throw IAccessError("The audio take " + m_path + " " + what + ": " + std::strerror(error));
}

void AudioTakeFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void AudioTakeFile::append(const std::uint8_t* data, std::size_t length) {
    if (m_fd < 0) fail("cannot be written", EBADF);
    while (length > 0) {
        ssize_t written = ::write(m_fd, data, length);
        // A signal before any byte was written is no failure; the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (written <= 0) fail("cannot be written", written < 0 ? errno : ENOSPC);
        data += written;
        length -= static_cast<std::size_t>(written);
        m_size += static_cast<std::uint64_t>(written);
    }
}

void AudioTakeFile::finish() {
    if (m_fd < 0) return;
    int fd = m_fd;
    // Cleared before the close, so that the destructor does not close the descriptor a second time
    // when fail throws.
    m_fd = -1;
    if (::close(fd) != 0) fail("cannot be closed", errno);
}

void AudioTakeFile::discard() {
    close();
    ::unlink(m_path.c_str());
}
