#pragma once
// An output stream onto a file replacement, so a file is coded straight into its new
// content without first being gathered in memory. A write that fails sets the stream's
// bad bit; nothing throws through it. The replacement's commit() stays the caller's.

#include <array>
#include <ostream>
#include <streambuf>

#include "platform/base/IFileReplacement.hpp"

class FileReplacementStream : public std::ostream {
  public:
    explicit FileReplacementStream(IFileReplacement& file);
    ~FileReplacementStream() override;
    FileReplacementStream(const FileReplacementStream&) = delete;
    FileReplacementStream& operator=(const FileReplacementStream&) = delete;

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(IFileReplacement& file);

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* bytes, std::streamsize count) override;
        int sync() override;

      private:
        // False when the file refused the bytes; they are dropped then.
        bool drain();

        IFileReplacement& m_file;
        std::array<char, 64 * 1024> m_block;
    };

    Buffer m_buffer;
};
