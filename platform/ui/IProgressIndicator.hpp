#pragma once
// A progress indicator: an arm that moves over a scale of ticks (0 to ticks - 1). It may
// stand as an extension of a frame, a strip of fixed thickness below the frame's client.

#include <atomic>

#include "platform/ui/IWindow.hpp"

class IFrameWindow;

class IProgressIndicator : public IWindow {
  public:
    IProgressIndicator(unsigned long id, IWindow* parent, IWindow* owner,
                       const IRectangle& rect = IRectangle(), unsigned long numberOfTicks = 50,
                       unsigned long tickSpacing = 0);
    ~IProgressIndicator() override;

    // Any thread. A tick past the scale stops at its last tick.
    IProgressIndicator& setTicks(unsigned long numberOfTicks, unsigned long tickSpacing = 0);
    IProgressIndicator& moveArmToTick(unsigned long tick);
    // Any thread: as last asked for.
    unsigned long numberOfTicks() const { return m_ticks.load(); }
    unsigned long armTickOffset() const { return m_arm.load(); }

    // GUI thread: becomes the frame's extension below its client (call after setClient).
    IProgressIndicator& attachToFrame(IFrameWindow& frame, unsigned long thickness);

  private:
    std::atomic<unsigned long> m_ticks;
    std::atomic<unsigned long> m_arm{0};
};
