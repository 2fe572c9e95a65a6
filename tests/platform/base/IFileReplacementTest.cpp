#include "platform/base/IFileReplacement.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/FileReplacementStream.hpp"
#include "platform/base/IException.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

class IFileReplacementTest : public testing::Test {
  protected:
    void SetUp() override {
        m_directory = std::make_unique<TemporaryDirectory>("kestrune-replace");
        m_dir = m_directory->path();
        m_path = (m_dir / "song.mid").string();
        std::ofstream(m_path, std::ios::binary) << "old content";
    }
    void TearDown() override { m_directory.reset(); }
    std::string content() const {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t filesInDirectory() const {
        return std::distance(std::filesystem::directory_iterator(m_dir),
                             std::filesystem::directory_iterator());
    }
    std::unique_ptr<TemporaryDirectory> m_directory;
    std::filesystem::path m_dir;
    std::string m_path;
};

}  // namespace

// Until commit the old file stays whole; after it the new content stands, nothing else.
TEST_F(IFileReplacementTest, OldFileStaysUntilCommit) {
    IFileReplacement file(m_path);
    file.write("new ");
    EXPECT_EQ(content(), "old content");
    EXPECT_EQ(filesInDirectory(), 2u);
    file.write("content", 7);
    file.commit();
    EXPECT_EQ(content(), "new content");
    EXPECT_EQ(filesInDirectory(), 1u);
    EXPECT_THROW(file.write("more"), IInvalidRequest);
}

// A replacement abandoned before commit (an error while writing) leaves the old file and
// removes its temporary file.
TEST_F(IFileReplacementTest, AbandonedReplacementLeavesNoTrace) {
    try {
        IFileReplacement file(m_path);
        file.write("half");
        throw IAccessError("the writer failed");
    } catch (const IAccessError&) {
    }
    EXPECT_EQ(content(), "old content");
    EXPECT_EQ(filesInDirectory(), 1u);
}

// A file in a directory that does not exist cannot be written: IAccessError naming it.
TEST_F(IFileReplacementTest, UnwritablePlaceIsAnAccessError) {
    std::string path = (m_dir / "missing" / "x.ksq").string();
    try {
        IFileReplacement::replaceWith(path, "x");
        FAIL() << "written";
    } catch (const IAccessError& error) {
        EXPECT_NE(std::string(error.text()).find(path), std::string::npos) << error.text();
    }
    EXPECT_THROW(IFileReplacement(""), IInvalidParameter);
}

// Small and large writes through the stream reach the new file whole and in order, the
// old file staying until commit.
TEST_F(IFileReplacementTest, StreamCarriesEveryWriteInOrder) {
    std::string expected;
    IFileReplacement file(m_path);
    {
        FileReplacementStream out(file);
        for (std::size_t size : {1u, 100u, 65535u, 65536u, 3u, 200000u}) {
            const std::string piece(size, static_cast<char>('a' + size % 26));
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            out.put('|');
            expected += piece + '|';
        }
        out.flush();
        EXPECT_TRUE(out);
    }
    EXPECT_EQ(content(), "old content");
    file.commit();
    EXPECT_EQ(content(), expected);
}

// A write the file refuses fails the stream instead of throwing through it.
TEST_F(IFileReplacementTest, RefusedStreamWriteFailsTheStream) {
    IFileReplacement file(m_path);
    file.commit();
    FileReplacementStream out(file);
    out << "late";
    EXPECT_NO_THROW(out.flush());
    EXPECT_FALSE(out);
    const std::string large(100000, 'x');
    FileReplacementStream direct(file);
    EXPECT_NO_THROW(direct.write(large.data(), static_cast<std::streamsize>(large.size())));
    EXPECT_FALSE(direct);
}
