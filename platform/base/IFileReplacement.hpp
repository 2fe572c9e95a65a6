#pragma once
// Writes a file's new content beside it and renames it over the old one only when the
// content is complete, so a crash or a full disk never leaves a half-written file. Until
// commit() nothing at the path changes; an object destroyed without commit() removes its
// temporary file. Failures throw IAccessError naming the file.

#include <cstddef>
#include <string>
#include <string_view>

class IFileReplacement {
  public:
    explicit IFileReplacement(std::string path);
    ~IFileReplacement();
    IFileReplacement(const IFileReplacement&) = delete;
    IFileReplacement& operator=(const IFileReplacement&) = delete;

    void write(const void* data, std::size_t length);
    void write(std::string_view data) { write(data.data(), data.size()); }
    // Flushes to the disk and renames the temporary file over the path.
    void commit();

    const std::string& path() const { return m_path; }
    const std::string& temporaryPath() const { return m_temporaryPath; }

    // The whole replacement in one call.
    static void replaceWith(const std::string& path, std::string_view content);

  private:
    [[noreturn]] void fail(const std::string& what, int error);

    std::string m_path;
    std::string m_temporaryPath;
    int m_fd = -1;
};
