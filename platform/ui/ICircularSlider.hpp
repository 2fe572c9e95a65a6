#pragma once
// A dial over a range of values; it shows its number in the middle unless made with
// noNumber. A click sets it to the value at the point clicked. valueChangedId is notified
// whenever the value changes: by the user and by setValue alike (setting the value it
// already has notifies nothing), after the arm-position event has gone to the handlers
// (ISliderArmHandler).

#include <atomic>

#include "platform/ui/IWindow.hpp"

class ICircularSlider : public IWindow {
  public:
    static const IString valueChangedId;  // "ICircularSlider::valueChanged"

    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr bool has(const Style& s) const { return (m_bits & s.m_bits) == s.m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }

      private:
        unsigned long m_bits;
    };
    static const Style visible, noNumber;
    static Style defaultStyle() { return visible; }

    ICircularSlider(unsigned long id, IWindow* parent, IWindow* owner,
                    const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~ICircularSlider() override;

    // Any thread; a value outside the range is brought into it.
    ICircularSlider& setArmRange(long low, long high);
    ICircularSlider& setValue(long value);
    // The step of the arrow keys.
    ICircularSlider& setRotationIncrement(unsigned long increment);
    // Any thread: as the GUI thread last showed it.
    long value() const { return m_value.load(); }
    long armRangeLow() const { return m_low.load(); }
    long armRangeHigh() const { return m_high.load(); }

  private:
    std::atomic<long> m_value{0};
    std::atomic<long> m_low{0};
    std::atomic<long> m_high{100};
};
