#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/IException.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IPushButton.hpp"

// A click notifies "IButton::buttonClick" and runs the connection's action.
TEST(IConnection, ButtonClickRunsAction) {
    IFrameWindow frame(30);
    IPushButton button(31, &frame, &frame);
    int runs = 0;
    IConnection connection(IButton::buttonClickId, [&] { ++runs; });
    connection.handleNotificationsFor(button);
    button.click();
    IApplication::current().processEvents();
    EXPECT_EQ(runs, 1);
    connection.stopHandlingNotificationsFor(button);
    button.click();
    EXPECT_EQ(runs, 1);
}

// The IException family is dropped inside the connection; other exceptions pass on.
TEST(IConnection, DropsOnlyIExceptions) {
    IFrameWindow frame(30);
    IPushButton button(31, &frame, &frame);
    IConnection drops(IButton::buttonClickId, [] { throw IPositionInvalid("bad position"); });
    drops.handleNotificationsFor(button);
    EXPECT_NO_THROW(button.notifyObservers(IButton::buttonClickId));
    drops.stopHandlingNotificationsFor(button);
    IConnection passes(IButton::buttonClickId, [] { throw std::runtime_error("not ours"); });
    passes.handleNotificationsFor(button);
    EXPECT_THROW(button.notifyObservers(IButton::buttonClickId), std::runtime_error);
}

// Setting an entry field's text from the program notifies as the user's typing does.
TEST(IConnection, ProgrammaticSetNotifies) {
    IFrameWindow frame(30);
    IEntryField field(32, &frame, &frame);
    int changes = 0;
    IConnection connection(IEntryField::textChangedId, [&] { ++changes; });
    connection.handleNotificationsFor(field);
    field.setText("001:01:000");
    EXPECT_EQ(changes, 1);
    field.disableNotification();
    field.setText("002:01:000");
    EXPECT_EQ(changes, 1);
}
