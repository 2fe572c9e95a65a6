#pragma once
// What the control tests share: a shown frame to hold the controls, a way to let the event
// loop run, and an observer that counts each notification a control sends.

#include <map>
#include <vector>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IObserver.hpp"
#include "platform/ui/IUserInput.hpp"

namespace controltest {

inline void settle() {
    IApplication::current().processEvents();
}

// A visible frame with a canvas client of the given size; controls go on the canvas.
struct Stage {
    explicit Stage(const ISize& size = ISize(400, 300))
        : frame(1000, IWindow::desktopWindow(), nullptr, IRectangle(IPoint(50, 50), size)),
          canvas(1001, &frame, &frame) {
        frame.setClient(&canvas);
        frame.show();
        IUserInput::activate(frame);
        settle();
    }
    IFrameWindow frame;
    ICanvas canvas;
};

class Notes : public IObserver {
  public:
    explicit Notes(IWindow& window) { handleNotificationsFor(window); }
    int count(const IString& id) const {
        auto it = m_counts.find(id);
        return it == m_counts.end() ? 0 : it->second;
    }
    // Event data of every notification of that id, in order.
    std::vector<unsigned long> data(const IString& id) const {
        auto it = m_data.find(id);
        return it == m_data.end() ? std::vector<unsigned long>() : it->second;
    }
    void clear() {
        m_counts.clear();
        m_data.clear();
    }
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
        ++m_counts[event.notificationId()];
        m_data[event.notificationId()].push_back(event.eventData().asUnsignedLong());
        return *this;
    }

  private:
    std::map<IString, int> m_counts;
    std::map<IString, std::vector<unsigned long>> m_data;
};

}  // namespace controltest
