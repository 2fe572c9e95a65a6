/*
 * Loads a profile once, then keeps the memory copy and the file in step under one recursive lock.
 * Outside a transaction an edit works on a copy that replaces the content after the file is
 * written; inside one it works on the live content, and a snapshot from the outermost begin serves
 * to undo it. Begin keeps one extra hold of the lock, which the matching commit or rollback gives
 * back.
 */
#include "platform/profile/ProfileImage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/IException.hpp"
#include "platform/base/IFileReplacement.hpp"
#include "platform/profile/ProfileFormat.hpp"

namespace kestrune::profile {

namespace {

// Far beyond any real profile; refuses to swallow a wrong file of gigabytes.
constexpr off_t kMaximumProfileSize = 16 * 1024 * 1024;

[[noreturn]] void failReading(const std::string& path, const std::string& why) {
    throw IAccessError("The profile " + path + " cannot be read: " + why + ".");
}

std::string readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        failReading(path, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failReading(path, "it is not a file");
    }
    if (info.st_size > kMaximumProfileSize) {
        ::close(fd);
        failReading(
            path, "it is " + std::to_string(info.st_size) + " bytes long, too long for a profile");
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved first, because close may overwrite errno.
            int error = errno;
            ::close(fd);
            failReading(path, std::strerror(error));
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
        // The size from fstat can be out of date by now, so the limit is tested again on the bytes
        // read.
        if (content.size() > static_cast<std::size_t>(kMaximumProfileSize)) {
            ::close(fd);
            failReading(path, "it grew too long while it was read");
        }
    }
    ::close(fd);
    return content;
}

}  // namespace

// m_path is declared before m_data and so is ready when the parser uses it.
ProfileImage::ProfileImage(std::string path)
    : m_path(std::move(path)), m_data(parseProfile(readWholeFile(m_path), m_path)) {}

void ProfileImage::change(const std::function<bool(ProfileData&)>& edit) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_depth > 0) {
        if (edit(m_data)) m_dirty = true;
        return;
    }
    ProfileData next = m_data;
    if (!edit(next)) return;
    // If the write throws, m_data has not been touched yet.
    save(next);
    m_data = std::move(next);
}

void ProfileImage::beginTransaction() {
    m_lock.lock();  // released by the matching commit or rollback
    if (m_depth++ == 0) {
        m_snapshot = m_data;
        m_dirty = false;
    }
}

void ProfileImage::commitTransaction() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_depth == 0)
        throw IInvalidRequest("The profile " + m_path + " has no transaction to commit.");
    // Built after the depth test, so a commit without a begin gives back no hold. From here on the
    // hold is released on return and on a throw alike.
    struct Release {
        std::recursive_mutex& mutex;
        ~Release() { mutex.unlock(); }  // the hold of beginTransaction
    } release{m_lock};
    if (--m_depth > 0 || !m_dirty) return;
    m_dirty = false;
    try {
        save(m_data);
    } catch (...) {
        m_data = std::move(m_snapshot);
        throw;
    }
}

void ProfileImage::rollbackTransaction() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_depth == 0)
        throw IInvalidRequest("The profile " + m_path + " has no transaction to roll back.");
    --m_depth;
    // Copied, not moved: after an inner rollback the outer level may go on and need the snapshot
    // again.
    if (m_dirty) m_data = m_snapshot;
    m_dirty = false;
    m_lock.unlock();  // the hold of beginTransaction
}

unsigned long ProfileImage::writeCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_writes;
}

void ProfileImage::save(const ProfileData& data) {
    IFileReplacement::replaceWith(m_path, formatProfile(data));
    // Reached just when the replacement did not throw, so failed writes are not counted.
    ++m_writes;
}

}  // namespace kestrune::profile
