#pragma once
// A directory of our own for temporary files (mkdtemp, mode 0700) in $TMPDIR, else /tmp,
// made on first use. The destructor removes it when it is empty, so a file that was kept
// on purpose (a take whose save failed) survives the program.

#include <string>

class PrivateTemporaryDirectory {
  public:
    explicit PrivateTemporaryDirectory(std::string prefix) : m_prefix(std::move(prefix)) {}
    ~PrivateTemporaryDirectory();
    PrivateTemporaryDirectory(const PrivateTemporaryDirectory&) = delete;
    PrivateTemporaryDirectory& operator=(const PrivateTemporaryDirectory&) = delete;

    // The directory, made now when it is not there yet; throws IAccessError when it cannot be.
    const std::string& path();
    // The full name of a file in it.
    std::string fileName(const std::string& name) { return path() + "/" + name; }

  private:
    std::string m_prefix;
    std::string m_path;
};
