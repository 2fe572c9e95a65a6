#include "platform/base/IFileReplacement.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
