#pragma once
// The application: its arguments, the message loop and the screen. The Qt application is
// made on first use, so a window may be built before setArgs.

#include <optional>
#include <vector>

#include "platform/base/IString.hpp"
#include "platform/ui/ISize.hpp"

class IApplication {
  public:
    static IApplication& current();

    IApplication& setArgs(int argc, char** argv);
    int argc() const { return int(m_args.size()); }
    IString argv(int index) const;

    // Runs the message loop until the last frame closes or exit is asked.
    IApplication& run();
    IApplication& exit(int code = 0);
    // Delivers what is waiting (posted events, paints, timers) and returns; for tests.
    IApplication& processEvents();

    // Screen size in pixels. An override (or KESTRUNE_SCREEN_SIZE="WxH") replaces the real
    // one, so tests can pick the compact (<= 800 pixels wide) or the normal layout.
    ISize screenSize() const;
    IApplication& setScreenSizeOverride(const ISize& size);
    IApplication& clearScreenSizeOverride();

  private:
    IApplication() = default;
    std::vector<IString> m_args;
    std::optional<ISize> m_screenOverride;
};
