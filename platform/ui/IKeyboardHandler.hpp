#pragma once
// Keys. `key` sees every key first; a key it leaves goes to `virtualKeyPress` when it is a
// virtual key, else to `characterKeyPress` when it carries a character.

#include "platform/base/IString.hpp"
#include "platform/ui/IHandler.hpp"

class IKeyboardEvent : public IEvent {
  public:
    enum VirtualKey {
        none,
        enter,
        newLine,
        backSpace,
        tab,
        backTab,
        esc,
        space,
        deleteKey,
        insert,
        left,
        right,
        up,
        down,
        home,
        end,
        pageUp,
        pageDown,
        shift,
        ctrl,
        alt,
        other
    };

    IKeyboardEvent(IWindow* window, VirtualKey key, const IString& text, bool upTransition = false)
        : IEvent(window, keyboard), m_key(key), m_text(text), m_upTransition(upTransition) {}

    bool isVirtual() const { return m_key != none; }
    VirtualKey virtualKey() const { return m_key; }
    bool isCharacter() const { return !m_text.isEmpty(); }
    // The text the key produced; usually one character.
    const IString& characterText() const { return m_text; }
    char character() const { return m_text.isEmpty() ? '\0' : m_text.c_str()[0]; }
    bool isUpTransition() const { return m_upTransition; }

  private:
    VirtualKey m_key;
    IString m_text;
    bool m_upTransition;
};

class IKeyboardHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool key(IKeyboardEvent& event) { return false; }
    virtual bool virtualKeyPress(IKeyboardEvent& event) { return false; }
    virtual bool characterKeyPress(IKeyboardEvent& event) { return false; }
};
