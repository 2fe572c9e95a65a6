#pragma once
// A check box. A click, by the user or by click(), toggles it, sends the select event to
// the handlers (ISelectHandler) and notifies IButton::buttonClickId; select() and
// deselect() change the mark silently, as the original's set-check message does.

#include <atomic>

#include "platform/ui/IButton.hpp"

class ICheckBox : public IButton {
  public:
    ICheckBox(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rect = IRectangle());
    ~ICheckBox() override;

    // Any thread.
    ICheckBox& select(bool on = true);
    ICheckBox& deselect() { return select(false); }
    // Any thread: the mark as the GUI thread last showed it.
    bool isSelected() const { return m_selected.load(); }

  private:
    std::atomic<bool> m_selected{false};
};
