#pragma once
// One row of the librarian's list: a message's number, description and size as shown.

#include "platform/base/IString.hpp"
#include "platform/ui/IContainerObject.hpp"

class ISysExWindow;

class ISysExMessageObject : public IContainerObject {
  public:
    ISysExMessageObject(ISysExWindow& window, std::size_t index, const IString& number,
                        const IString& description, const IString& size)
        : number(number), description(description), size(size), m_window(window), m_index(index) {}

    void open(IContainerControl* container) override;
    std::size_t index() const { return m_index; }

    IString number;
    IString description;
    IString size;

  private:
    ISysExWindow& m_window;
    std::size_t m_index;
};
