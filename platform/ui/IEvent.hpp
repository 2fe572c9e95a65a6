/*
 * Carries what happened to a window as a small value: the type, an id and two packed parameters
 * are fixed at construction, and only the result can be written afterwards. IEventData packs and
 * unpacks the words, and ICommandEvent relies on that packing, so whoever builds a command must
 * put its id in the low word of the first parameter. The window is held as a plain pointer and not
 * owned.
 */
#pragma once
// Events delivered to the handlers of a window. A posted command carries two 32-bit
// parameters whose low and high 16-bit words the receivers take apart.

#include <cstdint>

class IWindow;

class IEventData {
  public:
    // Not explicit, so a plain number can be passed as a parameter. Where unsigned long is wider,
    // only the low 32 bits stay: 0x100000001 becomes 1.
    constexpr IEventData(unsigned long value = 0) : m_value(static_cast<std::uint32_t>(value)) {}
    // Low 5 and high 2 give 0x00020005. The high word is widened before the shift, because a
    // promoted signed int could not hold 0x8000 shifted by 16.
    constexpr IEventData(unsigned short low, unsigned short high)
        : m_value(std::uint32_t(low) | (std::uint32_t(high) << 16)) {}

    constexpr unsigned long asUnsignedLong() const { return m_value; }
    constexpr unsigned short lowNumber() const {
        return static_cast<unsigned short>(m_value & 0xFFFF);
    }
    constexpr unsigned short highNumber() const {
        return static_cast<unsigned short>(m_value >> 16);
    }
    constexpr unsigned short number1() const { return lowNumber(); }
    constexpr unsigned short number2() const { return highNumber(); }

    friend constexpr bool operator==(const IEventData&, const IEventData&) = default;

  private:
    std::uint32_t m_value;
};

class IEvent {
  public:
    enum Type {
        posted,
        command,
        systemCommand,
        paint,
        resize,
        mouseClick,
        mouseMove,
        keyboard,
        gotFocus,
        lostFocus
    };

    IEvent(IWindow* window, Type type, unsigned long eventId = 0, IEventData parameter1 = {},
           IEventData parameter2 = {})
        : m_window(window),
          m_type(type),
          m_eventId(eventId),
          m_parameter1(parameter1),
          m_parameter2(parameter2) {}
    virtual ~IEvent() = default;

    IWindow* window() const { return m_window; }
    IWindow* dispatchingWindow() const { return m_window; }
    Type type() const { return m_type; }
    unsigned long eventId() const { return m_eventId; }
    IEventData parameter1() const { return m_parameter1; }
    IEventData parameter2() const { return m_parameter2; }
    unsigned long result() const { return m_result; }
    IEvent& setResult(unsigned long result) {
        m_result = result;
        return *this;
    }

  private:
    IWindow* m_window;
    Type m_type;
    unsigned long m_eventId;
    IEventData m_parameter1;
    IEventData m_parameter2;
    unsigned long m_result = 0;
};

// A command or system command: the command id is the low word of the first parameter.
class ICommandEvent : public IEvent {
  public:
    using IEvent::IEvent;
    // The high word is ignored: a parameter of 0x00030065 gives command 0x65.
    unsigned long commandId() const { return parameter1().lowNumber(); }
    bool isSystemCommand() const { return type() == systemCommand; }
};
