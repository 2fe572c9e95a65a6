#pragma once
// One record of a container. The container's columns read and write its texts (see
// IContainerColumn); the program's records derive from it and keep their texts as members.
// In icon view a record shows its icon (a bitmap of the resource library) and its icon
// text. A container deletes the records it holds when it deletes them or is itself
// destroyed; a record deleted by the program first leaves every container that holds it.

#include <vector>

#include "platform/base/IString.hpp"

class IContainerControl;

class IContainerObject {
  public:
    IContainerObject() = default;
    IContainerObject(const IContainerObject&) = delete;
    IContainerObject& operator=(const IContainerObject&) = delete;
    virtual ~IContainerObject();

    // The open action: Enter or a double click on the record's row, when no container
    // handler takes the enter event first.
    virtual void open(IContainerControl* container) {}

    // What icon view shows; a container shows a change at its next refresh.
    IContainerObject& setIconText(const IString& text) {
        m_iconText = text;
        return *this;
    }
    const IString& iconText() const { return m_iconText; }
    // A bitmap id of the resource library; 0 shows no picture.
    IContainerObject& setIcon(unsigned long bitmapId) {
        m_icon = bitmapId;
        return *this;
    }
    unsigned long icon() const { return m_icon; }

  private:
    friend class IContainerControl;
    std::vector<IContainerControl*> m_holders;
    IString m_iconText;
    unsigned long m_icon = 0;
};
