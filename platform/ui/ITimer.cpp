/*
 * Wraps a QTimer whose timeout calls one std::function; both constructors make sure the Qt
 * application exists before the timer is created.
 */
#include "platform/ui/ITimer.hpp"

#include <QCoreApplication>
#include <QTimer>

#include "platform/ui/qt/QtApplication.hpp"

struct ITimer::Impl {
    QTimer timer;
};

ITimer::ITimer() {
    kestrune::ui::ensureApplication();
    m_impl = std::make_unique<Impl>();
}

ITimer::ITimer(Function function, unsigned long interval) : ITimer() {
    start(std::move(function), interval);
}

ITimer::~ITimer() = default;

ITimer& ITimer::start(Function function, unsigned long interval) {
    m_interval = interval;
    // Drops the function of an earlier start; otherwise each restart would add one more, and a
    // single timeout would call them all.
    m_impl->timer.disconnect();
    QObject::connect(&m_impl->timer, &QTimer::timeout, std::move(function));
    m_impl->timer.start(int(interval));
    return *this;
}

ITimer& ITimer::stop() {
    m_impl->timer.stop();
    return *this;
}

bool ITimer::isStarted() const {
    return m_impl->timer.isActive();
}

void ITimer::singleShot(unsigned long delay, Function function) {
    kestrune::ui::ensureApplication();
    // The application object is the context: the function runs on its thread, and is dropped if
    // that object is destroyed first.
    QTimer::singleShot(int(delay), QCoreApplication::instance(), std::move(function));
}
