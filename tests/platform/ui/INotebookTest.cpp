#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlTestSupport.hpp"
#include "platform/ui/INotebook.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IStaticText.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

struct Book {
    explicit Book(IWindow& canvas)
        : notebook(10, &canvas, &canvas, IRectangle(IPoint(5, 5), ISize(390, 290))) {
        for (const char* tab : {"~Metronome", "~Connections", "~MIDI", "C~olors"}) {
            pages.push_back(std::make_unique<ICanvas>(20 + pages.size(), &notebook, &notebook));
            notebook.addLastPage(INotebook::PageSettings(tab), pages.back().get());
        }
        settle();
    }
    INotebook notebook;
    std::vector<std::unique_ptr<ICanvas>> pages;
};

}  // namespace

// Pages stand in the order added, under their tab texts; the user's tab and turnToPage both
// bring a page to the top and notify, turning to the top page notifies nothing.
TEST(INotebook, TabsTurnPagesAndNotify) {
    Stage stage;
    Book book(stage.canvas);
    ASSERT_EQ(book.notebook.pageCount(), 4u);
    EXPECT_EQ(book.notebook.tabText(3), "C~olors");
    EXPECT_EQ(book.notebook.pageWindow(1), book.pages[1].get());
    EXPECT_EQ(book.notebook.topPage(), 0);

    Notes notes(book.notebook);
    IUserInput::pickTab(book.notebook, 3);
    EXPECT_EQ(book.notebook.topPage(), 3);
    EXPECT_TRUE(book.pages[3]->isVisible());
    book.notebook.turnToPage(1);
    book.notebook.turnToPage(1);
    settle();
    EXPECT_EQ(book.notebook.topPage(), 1);
    EXPECT_EQ(notes.data(INotebook::pageSelectId), (std::vector<unsigned long>{3, 1}));
    saveScreenshotIfRequested(stage.frame, "control-notebook");
}
