#pragma once
// A linear slider whose arm stops on a scale of ticks (0 to ticks - 1), such as a volume of
// 0 to 64 on 65 ticks. positionChangedId is notified whenever the arm's tick changes: by
// the user and by moveArmToTick alike (a move to the tick it stands on notifies nothing),
// after the arm-position event has gone to the handlers (ISliderArmHandler).

#include <atomic>

#include "platform/ui/IWindow.hpp"

class ISlider : public IWindow {
  public:
    static const IString positionChangedId;  // "ISlider::positionChanged"
    enum Orientation { horizontal, vertical };

    ISlider(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
            unsigned long numberOfTicks, unsigned long tickSpacing = 0,
            Orientation orientation = horizontal);
    ~ISlider() override;

    // Any thread. A tick past the scale stops at its last tick.
    ISlider& setTicks(unsigned long numberOfTicks);
    ISlider& moveArmToTick(unsigned long tick);
    // Any thread: as the GUI thread last showed it.
    unsigned long numberOfTicks() const { return m_ticks.load(); }
    unsigned long armTickOffset() const { return m_arm.load(); }

  private:
    std::atomic<unsigned long> m_ticks;
    std::atomic<unsigned long> m_arm{0};
};
