#pragma once
// A repeating timer on the GUI thread.

#include <functional>
#include <memory>

class ITimer {
  public:
    using Function = std::function<void()>;

    ITimer();
    ITimer(Function function, unsigned long intervalMilliseconds);
    ~ITimer();
    ITimer(const ITimer&) = delete;
    ITimer& operator=(const ITimer&) = delete;

    ITimer& start(Function function, unsigned long intervalMilliseconds);
    ITimer& stop();
    bool isStarted() const;
    unsigned long interval() const { return m_interval; }

    // Runs the function once after the delay, on the GUI thread.
    static void singleShot(unsigned long delayMilliseconds, Function function);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    unsigned long m_interval = 0;
};
