#pragma once
// One record of a container. The container's columns read and write its texts (see
// IContainerColumn); the program's records derive from it and keep their texts as members.
// A container deletes the records it holds when it deletes them or is itself destroyed; a
// record deleted by the program first leaves every container that holds it.

#include <vector>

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

  private:
    friend class IContainerControl;
    std::vector<IContainerControl*> m_holders;
};
