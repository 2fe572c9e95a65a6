/*
 * Makes a uniquely named directory on the first call of path and returns the same one afterwards.
 */
#include "engine/recorder/PrivateTemporaryDirectory.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/IException.hpp"

PrivateTemporaryDirectory::~PrivateTemporaryDirectory() {
    // rmdir removes only an empty directory, so one that still holds a kept take stays.
    if (!m_path.empty()) ::rmdir(m_path.c_str());
}

const std::string& PrivateTemporaryDirectory::path() {
    if (!m_path.empty()) return m_path;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + m_prefix + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw IAccessError("No temporary directory can be made as " + pattern + ": " +
                           std::strerror(errno));
    m_path = name.data();
    return m_path;
}
