#pragma once
// Fly-over help for every control of the frames it handles: when the mouse rests on a
// control for the initial delay, its short text (the string table at the control's id +
// the fly-text offset) appears in the fly text, and its long text (id + the long offset)
// in the info area; leaving the control hides the short text and puts the default text
// back. A control without a short text shows none. GUI thread.

#include <memory>

#include "platform/base/IString.hpp"
#include "platform/ui/IHandler.hpp"

class IFlyText;
class IInfoArea;
class IWindow;

namespace kestrune::ui {
class FlyOverWatcher;
}

class IFlyOverHelpHandler : public IHandler {
  public:
    IFlyOverHelpHandler(IFlyText* flyText, IInfoArea* infoArea, unsigned long initialDelayMs,
                        unsigned long delayMs);
    ~IFlyOverHelpHandler() override;

    IFlyOverHelpHandler& setFlyTextStringTableOffset(unsigned long offset);
    IFlyOverHelpHandler& setLongStringTableOffset(unsigned long offset);
    IFlyOverHelpHandler& setDefaultText(const IString& text);
    // Starts watching the frame's controls (the original's handleEventsFor).
    IFlyOverHelpHandler& handleEventsFor(IWindow* frame);
    unsigned long initialDelay() const { return m_initialDelay; }

    bool dispatchHandlerEvent(IEvent&) override { return false; }

    // What the watcher does once the mouse has rested on a control, or left it.
    void showHelpFor(IWindow* control);
    void hideHelp();

  private:
    IFlyText* m_flyText;
    IInfoArea* m_infoArea;
    unsigned long m_initialDelay;
    unsigned long m_delay;
    unsigned long m_shortOffset = 0;
    unsigned long m_longOffset = 0;
    IString m_defaultText;
    std::unique_ptr<kestrune::ui::FlyOverWatcher> m_watcher;
};
