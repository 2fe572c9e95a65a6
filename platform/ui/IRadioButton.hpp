#pragma once
// A radio button. Buttons of one parent form groups in the order they are made: a button
// with the `group` style starts a new group, any other joins the parent's latest group.
// Selecting one button of a group clears the others. A click, by the user or by click(),
// selects the button and notifies IButton::buttonClickId on it; select() is silent, as the
// original's set-check message is. The click also sends the select event (ISelectHandler).

#include <atomic>

#include "platform/ui/IButton.hpp"

class IRadioButton : public IButton {
  public:
    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr bool has(const Style& s) const { return (m_bits & s.m_bits) == s.m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }

      private:
        unsigned long m_bits;
    };
    static const Style group, visible;
    static Style defaultStyle() { return visible; }

    IRadioButton(unsigned long id, IWindow* parent, IWindow* owner,
                 const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IRadioButton() override;

    // Any thread.
    IRadioButton& select();
    // Any thread: the state as the GUI thread last showed it.
    bool isSelected() const { return m_selected.load(); }
    // GUI thread: the 0-based place of the selected button in this button's group, -1 for none.
    long selectedIndex() const;

  private:
    std::atomic<bool> m_selected{false};
};
