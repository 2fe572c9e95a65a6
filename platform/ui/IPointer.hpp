#pragma once
// The system pointers a command shows while it works on a whole track.

enum class ISystemPointer { arrow, wait };

class IPointer {
  public:
    // Any thread.
    static void setSystemPointer(ISystemPointer pointer);
    static ISystemPointer systemPointer();
};

// The wait pointer for the life of the object; the pointer shown before comes back on
// every return and exception.
class IWaitPointer {
  public:
    IWaitPointer() : m_before(IPointer::systemPointer()) {
        IPointer::setSystemPointer(ISystemPointer::wait);
    }
    ~IWaitPointer() { IPointer::setSystemPointer(m_before); }
    IWaitPointer(const IWaitPointer&) = delete;
    IWaitPointer& operator=(const IWaitPointer&) = delete;

  private:
    ISystemPointer m_before;
};
