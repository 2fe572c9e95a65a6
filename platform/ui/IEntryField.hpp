#pragma once
// A single-line entry field. Setting its text, by the user or the program, notifies
// textChangedId.

#include "platform/ui/IWindow.hpp"

class IEntryField : public IWindow {
  public:
    static const IString textChangedId;  // "IEntryField::textChanged"
    enum Alignment { left, center, right };

    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr unsigned long asUnsignedLong() const { return m_bits; }
        constexpr bool has(const Style& s) const { return (m_bits & s.m_bits) == s.m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }

      private:
        unsigned long m_bits;
    };
    static const Style readOnly, margin, autoScroll, visible, leftAlign, centerAlign, rightAlign;
    // Visible, with a margin and auto-scroll, left aligned.
    static Style defaultStyle();

    IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
                const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IEntryField() override;

    // Any thread.
    IEntryField& setText(const IString& text);
    IString text() const;
    IEntryField& setLimit(unsigned long limit);
    unsigned long limit() const;
    // Read-only or writable (the original's data update).
    IEntryField& enableDataUpdate(bool on = true);
    IEntryField& disableDataUpdate() { return enableDataUpdate(false); }
    bool isWriteable() const;
    IEntryField& setAlignment(Alignment alignment);
    IEntryField& removeAll() { return setText(""); }

    // Cursor as a 0-based character position.
    unsigned long cursorPosition() const;
    IEntryField& setCursorPosition(unsigned long position);
    IEntryField& selectRange(unsigned long start, unsigned long length);

    // Clipboard of the selected text.
    IEntryField& cut();
    IEntryField& copy();
    IEntryField& paste();
    IEntryField& clear();
};
