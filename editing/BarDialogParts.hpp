#pragma once
// Pieces the data filter, cut, copy, paste, quantize and scrap viewer windows share. GUI
// thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/IString.hpp"
#include "platform/ui/IRectangle.hpp"

class ICheckBox;
class IFlyOverHelpHandler;
class IFlyText;
class IInfoArea;
class IConnection;
class IFrameWindow;
class INumericSpinButton;
class IPushButton;
class IRadioButton;
class IWindow;

std::unique_ptr<INumericSpinButton> numericSpin(unsigned long id, IWindow* parent, long lowest,
                                                long highest, long start, unsigned long characters);
std::unique_ptr<ICheckBox> checkBox(unsigned long id, IWindow* parent, const char* text,
                                    bool selected);
std::unique_ptr<IRadioButton> radioButton(unsigned long id, IWindow* parent, const char* text,
                                          bool first, bool selected);
std::unique_ptr<IPushButton> boldButton(unsigned long id, IWindow* parent, const char* text);

// The frame's rectangle: its lower left corner at left, belowTop pixels below the desktop's
// top, with the wide size on a screen wider than 800 pixels.
IRectangle dialogFrame(int left, int belowTop, const ISize& narrow, const ISize& wide,
                       int screenWidth);

// The connections of a dialog's buttons, let go in its destructor.
class ButtonWiring {
  public:
    ButtonWiring();
    ~ButtonWiring();
    void connect(IPushButton& button, std::function<void()> action);

  private:
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::vector<IPushButton*> m_buttons;
};

// A control's fly-over text and, where the dialog has an information area, its long text.
struct FlyOverTextStruct {
    unsigned long offset;  // from the dialog's id
    const char* shortText;
    const char* longText;
};

// Fly-over help of a dialog (delays 1000 and 100 ms): the texts go into the string table
// at the control's id + 5000 and + 10000; the info area, when given, shows the long ones.
class DialogFlyOver {
  public:
    DialogFlyOver(IFrameWindow& frame, IInfoArea* infoArea, const FlyOverTextStruct* texts,
                  std::size_t count);
    ~DialogFlyOver();
    IFlyText& flyText() const { return *m_flyText; }

  private:
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_handler;
};

// Runs the modal data filter dialog for a dialog that asks for the filter; its result does
// not matter. The owner gets the focus back.
void runDataFilter(IFrameWindow& owner, int screenWidth);
// A notice or report in a box owned by the window (its title when none is given).
void showNotice(IWindow* owner, const char* text, const char* title = nullptr);
