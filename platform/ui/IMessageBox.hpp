#pragma once
// Message boxes, application modal. A test installs an answerer that replies in place of
// the user; then no box is shown.

#include <functional>

#include "platform/base/IException.hpp"
#include "platform/base/IString.hpp"

class IWindow;

class IMessageBox {
  public:
    enum Response { unknown, enter, ok, cancel, abort, retry, ignore, yes, no, help };
    enum Style : unsigned long {
        okButton = 0x0000,
        okCancelButton = 0x0001,
        retryCancelButton = 0x0002,
        abortRetryIgnoreButton = 0x0003,
        yesNoButton = 0x0004,
        yesNoCancelButton = 0x0005,
        cancelButton = 0x0006,
        enterButton = 0x0007,
        noIcon = 0x0000,
        queryIcon = 0x0010,
        warningIcon = 0x0020,
        informationIcon = 0x0030,
        errorIcon = 0x0040,
        defButton1 = 0x0000,
        defButton2 = 0x0100,
        defButton3 = 0x0200,
        applicationModal = 0x0000,
        systemModal = 0x1000,
        moveable = 0x4000
    };
    // What the test answerer is told about a box.
    struct Question {
        IString title;
        IString text;
        unsigned long style;
    };
    using Answerer = std::function<Response(const Question&)>;

    explicit IMessageBox(IWindow* owner);
    // A box without a title of its own shows its owner's title.
    IMessageBox& setTitle(const IString& title);
    Response show(const IString& text, unsigned long style = okButton | informationIcon | moveable);
    Response show(const IException& exception,
                  unsigned long style = okButton | errorIcon | moveable);

    static void setTestAnswerer(Answerer answerer);
    static void clearTestAnswerer() { setTestAnswerer(nullptr); }

  private:
    IString titleToShow() const;
    IWindow* m_owner;
    IString m_title;
    bool m_hasTitle = false;
};
