#pragma once
// A spin button of whole numbers. Qt notifies only changes: valueChangedId fires when the
// value changes, by the user or by spinTo, never when spinTo gives the value it already has.

#include "platform/ui/IWindow.hpp"

class INumericSpinButton : public IWindow {
  public:
    static const IString valueChangedId;  // "ISpinButton::valueChanged"

    INumericSpinButton(unsigned long id, IWindow* parent, IWindow* owner);
    ~INumericSpinButton() override;

    INumericSpinButton& setRange(long lowest, long highest);
    INumericSpinButton& spinTo(long value);
    long value() const;
    // At most that many characters shown and typed.
    INumericSpinButton& setLimit(unsigned long characters);
    long lowest() const;
    long highest() const;
};
