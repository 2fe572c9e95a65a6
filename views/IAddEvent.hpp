#pragma once
// The modal "Event To Add" dialog: which kind of channel event to add. It writes its answer
// into the caller's byte, 0 (note) until OK picks another. GUI thread.

#include <array>
#include <memory>

#include "platform/ui/IFrameWindow.hpp"
#include "views/EditKind.hpp"

class IConnection;
class IMultiCellCanvas;
class IPushButton;
class IRadioButton;

class IAddEvent : public IFrameWindow {
  public:
    IAddEvent(unsigned long id, IWindow* parent, IWindow* owner, std::uint8_t* kind,
              int screenWidth);
    ~IAddEvent() override;

    IAddEvent& initializePart();
    // Writes the first chosen button's kind and ends with 1.
    void accept();

    IRadioButton& choice(std::size_t index) { return *m_choices[index]; }
    IPushButton& okButton() { return *m_ok; }
    IPushButton& cancelButton() { return *m_cancel; }

  private:
    std::uint8_t* m_kind;
    std::unique_ptr<IMultiCellCanvas> m_canvas, m_buttons;
    std::array<std::unique_ptr<IRadioButton>, 6> m_choices;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<IConnection> m_okConnection, m_cancelConnection;
};
