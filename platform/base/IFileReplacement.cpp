/*
 * Creates a uniquely named temporary file, writes to it, and on commit syncs, closes and renames
 * it over the target. The open descriptor marks the state: while it is valid the destructor cleans
 * up, and once commit() has taken it, further writes and commits are refused.
 */
#include "platform/base/IFileReplacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/base/IException.hpp"

namespace {

std::string randomSuffix() {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::string suffix(8, '0');
    // sizeof counts the terminating null, so one is taken off to pick from the 36 characters only.
    for (char& c : suffix) c = digits[generator() % (sizeof digits - 1)];
    return suffix;
}

// The temporary file sits in the target's directory, so the rename never crosses a disk.
std::string temporaryNameFor(const std::string& path) {
    // "dir/a.txt" gives "dir/.a.txt.tmp-" and eight random characters; a path without a slash
    // stays in the current directory.
    auto slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return directory + "." + name + ".tmp-" + randomSuffix();
}

}  // namespace

IFileReplacement::IFileReplacement(std::string path) : m_path(std::move(path)) {
    if (m_path.empty()) throw IInvalidParameter("No file name was given to write.");
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporaryPath = temporaryNameFor(m_path);
        // O_EXCL refuses a name that already exists, so another writer's temporary file is never
        // opened. Only that case is retried with a new suffix.
        m_fd = ::open(m_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) fail("cannot be written", errno);
    }
    if (m_fd < 0) fail("cannot be written", EEXIST);
    struct stat old {};
    // Carries the old file's mode over to the new one. Without an old file the mode stays 0666
    // less the umask.
    if (::stat(m_path.c_str(), &old) == 0) ::fchmod(m_fd, old.st_mode & 07777);
}

IFileReplacement::~IFileReplacement() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporaryPath.c_str());
    }
}

void IFileReplacement::write(const void* data, std::size_t length) {
    if (m_fd < 0) throw IInvalidRequest("The file " + m_path + " has been written already.");
    const char* bytes = static_cast<const char*>(data);
    // write() may accept only part of the bytes, so the loop goes on from where it stopped.
    while (length > 0) {
        ssize_t written = ::write(m_fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail("could not be written", written < 0 ? errno : ENOSPC);
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void IFileReplacement::commit() {
    if (m_fd < 0) throw IInvalidRequest("The file " + m_path + " has been written already.");
    // The content must reach the disk before the rename, or a crash could leave the name on
    // incomplete data. On failure the descriptor is still held, so the destructor removes the
    // temporary file.
    if (::fsync(m_fd) != 0) fail("could not be written", errno);
    // Given up before close(), so the destructor cannot close it a second time. From here on,
    // failures must unlink the temporary file themselves.
    int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        // Saved first because unlink() may change errno.
        int error = errno;
        ::unlink(m_temporaryPath.c_str());
        fail("could not be written", error);
    }
    if (::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) {
        int error = errno;
        ::unlink(m_temporaryPath.c_str());
        fail("could not be replaced", error);
    }
}

void IFileReplacement::replaceWith(const std::string& path, std::string_view content) {
    // If write() or commit() throws, this object's destructor runs on the way out and the old file
    // stays.
    IFileReplacement file(path);
    file.write(content);
    file.commit();
}

void IFileReplacement::fail(const std::string& what, int error) {
    throw IAccessError("The file " + m_path + " " + what + ": " + std::strerror(error) + ".");
}
