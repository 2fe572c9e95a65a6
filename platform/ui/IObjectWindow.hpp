#pragma once
// An invisible window that only receives posted and sent events (the transport's).

#include "platform/ui/IWindow.hpp"

class IObjectWindow : public IWindow {
  public:
    explicit IObjectWindow(unsigned long id = 0, IWindow* owner = nullptr)
        : IWindow(id, nullptr, owner) {}
};
