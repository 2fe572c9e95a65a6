#pragma once
// The temporary file that holds one audio take's samples, in recording order, until the
// take is saved as a wave file.
//
// Threads: the program's thread creates and finishes it; between those the recorder's take
// thread alone appends (the thread start and join order the two).

#include <cstddef>
#include <cstdint>
#include <string>

class AudioTakeFile {
  public:
    // Creates (or empties) the file; throws IAccessError naming it.
    explicit AudioTakeFile(std::string path);
    // Closes the file; the file itself stays unless discard() was called.
    ~AudioTakeFile();
    AudioTakeFile(const AudioTakeFile&) = delete;
    AudioTakeFile& operator=(const AudioTakeFile&) = delete;

    // Appends every byte or throws IAccessError.
    void append(const std::uint8_t* data, std::size_t length);
    // Closes, reporting a failed write-back; throws IAccessError.
    void finish();
    // Closes and deletes the file.
    void discard();

    const std::string& path() const { return m_path; }
    std::uint64_t size() const { return m_size; }

  private:
    [[noreturn]] void fail(const char* what, int error) const;
    void close();

    std::string m_path;
    int m_fd = -1;
    std::uint64_t m_size = 0;
};
