#pragma once
// A top-level frame: title, client window, modal showing with dismiss, the system close,
// and deleting its object when it closes (auto-delete). Its rectangle is in desktop
// coordinates (origin bottom left of the screen).

#include <functional>

#include "platform/ui/IWindow.hpp"

class IFrameWindow : public IWindow {
  public:
    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr unsigned long asUnsignedLong() const { return m_bits; }
        constexpr bool has(const Style& s) const { return (m_bits & s.m_bits) == s.m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }
        friend constexpr Style operator&(Style a, Style b) { return Style(a.m_bits & b.m_bits); }
        friend constexpr Style operator~(Style a) { return Style(~a.m_bits); }
        friend constexpr bool operator==(const Style&, const Style&) = default;

      private:
        unsigned long m_bits;
    };
    static const Style titleBar, systemMenu, minimizeButton, maximizeButton, sizingBorder,
        dialogBorder, border, visible, windowList, shellPosition, dialogBackground, noStyle;
    // Title bar, system menu, minimize and maximize buttons, sizing border, window list
    // entry and shell position.
    static Style defaultStyle();

    IFrameWindow(unsigned long id, IWindow* parent = desktopWindow(), IWindow* owner = nullptr,
                 const IRectangle& rect = IRectangle(), const Style& style = defaultStyle(),
                 const char* title = nullptr);
    ~IFrameWindow() override;

    IFrameWindow& setTitle(const IString& title);
    IString title() const;
    IFrameWindow& setClient(IWindow* client);
    // Frame extensions: the menu bar on top, then tool bars above the client and status
    // lines below it, each in the order added.
    enum Location { aboveClient, belowClient };
    IFrameWindow& setMenuBar(IWindow* menuBar);
    IFrameWindow& addExtension(IWindow* extension, Location location);
    IWindow* client() const { return m_client; }
    const Style& style() const { return m_style; }

    IWindow& show(bool visible = true) override;
    // Shows the frame and leaves the activity where it is: the active window keeps the
    // keyboard focus. A later show or activate works as ever.
    IFrameWindow& showWithoutActivating();
    // The frame is the active window: it or one of its children has the keyboard focus.
    bool isActive() const;
    // Makes the frame the active window, the keyboard focus in it.
    IFrameWindow& activate();
    // Shows the frame and runs a message loop until dismiss; a close through the window
    // manager or the system menu gives 0.
    unsigned long showModally();
    // A test installs an answerer that stands in for the user of every modal frame: it
    // gets the frame (built and initialized, not shown) and returns its result.
    using ModalAnswerer = std::function<unsigned long(IFrameWindow&)>;
    static void setModalTestAnswerer(ModalAnswerer answerer);
    static void clearModalTestAnswerer() { setModalTestAnswerer(nullptr); }
    IFrameWindow& dismiss(unsigned long result);
    bool isModal() const { return m_modal; }
    unsigned long result() const { return m_result; }

    // Closes as the system menu's close does once the handlers let it: a modal frame is
    // dismissed with 0, any other hidden, and deleted when auto-delete is on.
    IFrameWindow& close();
    IFrameWindow& setAutoDeleteObject(bool on = true) {
        m_autoDelete = on;
        return *this;
    }
    bool willAutoDelete() const { return m_autoDelete; }

    // Draws the user's eye to the frame until endFlashing (IFrameWindowFlash.cpp).
    IFrameWindow& beginFlashing();
    IFrameWindow& endFlashing();
    bool isFlashing() const;

  private:
    void closeFromSystemMenu();

    Style m_style;
    IWindow* m_client = nullptr;
    int m_extensionsAbove = 0;
    bool m_modal = false;
    bool m_autoDelete = false;
    bool m_deleting = false;
    unsigned long m_result = 0;
    void* m_loop = nullptr;  // the QEventLoop of showModally while it runs
};
