// The drop target and the scoped wait pointer.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IDropTarget.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IUserInput.hpp"

// The accept test sees the URIs as sent and the drag's type; a refused drag drops nothing.
TEST(IDropTarget, AcceptThenDrop) {
    IFrameWindow frame(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 300, 200));
    ICanvas canvas(2, &frame, &frame);
    frame.setClient(&canvas);
    frame.show();
    IApplication::current().processEvents();
    std::vector<std::vector<std::string>> dropped;
    std::string seenType;
    IDropTarget target(
        canvas,
        [&](const IDropTarget::Uris& uris, const std::string& type) {
            seenType = type;
            return !uris.empty() && uris.front().ends_with(".mid");
        },
        [&](const IDropTarget::Uris& uris, const std::string&) { dropped.push_back(uris); });
    EXPECT_FALSE(IUserInput::dropUris(canvas, IPoint(10, 10), {"file:///tmp/a.txt"}));
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(IUserInput::dropUris(canvas, IPoint(10, 10),
                                     {"file:///tmp/a%20b.mid", "file:///tmp/c.mid"}, "audio/midi"));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], (std::vector<std::string>{"file:///tmp/a%20b.mid", "file:///tmp/c.mid"}));
    EXPECT_EQ(seenType, "audio/midi");
}

// The pointer shown before comes back on a return and on an exception.
TEST(IWaitPointer, RestoresOnEveryExit) {
    IPointer::setSystemPointer(ISystemPointer::arrow);
    {
        IWaitPointer wait;
        EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::wait);
        { IWaitPointer nested; }
        EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::wait);
    }
    EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
    try {
        IWaitPointer wait;
        throw std::runtime_error("out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
}
