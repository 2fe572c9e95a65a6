#pragma once
// What the audio window tests share: a stand-in user for modal windows, and clicks and
// typing through the real widgets.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IUserInput.hpp"

namespace audiowindow {

inline void settle() {
    IApplication::current().processEvents();
}

inline void clickButton(IWindow& button) {
    IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
    settle();
}

// Tabs to the field as the user does, then clears its text and types.
inline void typeInto(IWindow& field, const IString& text) {
    for (int i = 0; i < 12 && !field.hasFocus(); ++i) {
        IUserInput::pressKey(field, IKeyboardEvent::tab);
        settle();
    }
    ASSERT_TRUE(field.hasFocus());
    IUserInput::pressKey(field, IKeyboardEvent::end);
    for (int i = 0; i < 6; ++i) IUserInput::pressKey(field, IKeyboardEvent::backSpace);
    IUserInput::typeText(field, text);
    settle();
}

// Every modal frame is shown and handed to the latest script of its class.
class ModalAnswers {
  public:
    ~ModalAnswers() { IFrameWindow::clearModalTestAnswerer(); }
    template <class Window>
    void answer(std::function<void(Window&)> script) {
        m_scripts.insert(m_scripts.begin(), [script](IFrameWindow& frame) {
            auto* window = dynamic_cast<Window*>(&frame);
            if (!window) return false;
            script(*window);
            return true;
        });
        IFrameWindow::setModalTestAnswerer([this](IFrameWindow& frame) -> unsigned long {
            frame.show();
            IUserInput::activate(frame);
            settle();
            ++opened;
            for (auto& run : m_scripts)
                if (run(frame)) break;
            return frame.result();
        });
    }
    int opened = 0;

  private:
    std::vector<std::function<bool(IFrameWindow&)>> m_scripts;
};

}  // namespace audiowindow
