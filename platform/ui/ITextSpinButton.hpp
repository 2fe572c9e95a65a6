#pragma once
// A spin button through a list of texts. Qt notifies only changes: valueChangedId fires
// when the shown item changes, by the user or by spinTo, never when spinTo names the item
// already shown.

#include <vector>

#include "platform/ui/IWindow.hpp"

class ITextSpinButton : public IWindow {
  public:
    static const IString valueChangedId;  // "ISpinButton::valueChanged"

    ITextSpinButton(unsigned long id, IWindow* parent, IWindow* owner);
    ~ITextSpinButton() override;

    ITextSpinButton& addAsLast(const IString& text);
    ITextSpinButton& removeAll();
    unsigned long numberOfItems() const;
    std::vector<IString> items() const;
    // Index from 0.
    ITextSpinButton& spinTo(unsigned long index);
    unsigned long valueIndex() const;
    IString value() const;
    ITextSpinButton& setLimit(unsigned long characters);
};
