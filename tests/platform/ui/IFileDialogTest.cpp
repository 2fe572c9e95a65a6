#include "platform/ui/IFileDialog.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/IFrameWindow.hpp"

namespace {

class FileDialog : public ::testing::Test {
  protected:
    void TearDown() override { IFileDialog::clearTestAnswerer(); }
};

}  // namespace

// The answerer sees the title, the initial name or pattern and the form the caller chose.
TEST_F(FileDialog, AnswererSeesTitleNameAndForm) {
    IFileDialog::Request seen;
    IFileDialog::setTestAnswerer([&](const IFileDialog::Request& request) {
        seen = request;
        return IFileDialog::Answer{};
    });
    IFileDialog open(
        IWindow::desktopWindow(), nullptr,
        IFileDialog::Settings().setTitle("Open a sequence").setFileName("*.ksq;*.mid"));
    EXPECT_EQ(seen.title, "Open a sequence");
    EXPECT_EQ(seen.fileName, "*.ksq;*.mid");
    EXPECT_FALSE(seen.saveAs);
    IFileDialog save(
        IWindow::desktopWindow(), nullptr,
        IFileDialog::Settings().setTitle("Save As").setSaveAsDialog().setFileName("/tmp/a.ksq"));
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_EQ(seen.fileName, "/tmp/a.ksq");
    EXPECT_TRUE(seen.saveAs);
}

// OK gives the chosen file's full name; a relative answer is taken from the current
// directory.
TEST_F(FileDialog, OkGivesTheFullName) {
    IFileDialog::setTestAnswerer([](const IFileDialog::Request&) {
        return IFileDialog::Answer{true, "takes/../song.wav"};
    });
    IFrameWindow owner(41, IWindow::desktopWindow(), nullptr, IRectangle(),
                       IFrameWindow::defaultStyle(), "Kestrune Sequencer");
    IFileDialog dialog(IWindow::desktopWindow(), &owner, IFileDialog::Settings().setSaveAsDialog());
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(dialog.fileName().str(), (std::filesystem::current_path() / "song.wav").string());

    IFileDialog::setTestAnswerer([](const IFileDialog::Request&) {
        return IFileDialog::Answer{true, "/home/me/take.wav"};
    });
    IFileDialog absolute(IWindow::desktopWindow(), &owner);
    EXPECT_EQ(absolute.fileName(), "/home/me/take.wav");
}

// Cancel, or OK without a name, is not OK and gives no name.
TEST_F(FileDialog, CancelOrEmptyNameIsNotOk) {
    const IFileDialog::Answer answers[] = {{false, "/tmp/chosen.wav"}, {true, ""}};
    for (const IFileDialog::Answer& answer : answers) {
        IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) { return answer; });
        IFileDialog dialog(IWindow::desktopWindow(), nullptr);
        EXPECT_FALSE(dialog.pressedOK()) << answer.fileName;
        EXPECT_EQ(dialog.fileName(), "") << answer.fileName;
    }
}
