/*
 * Wires an entry field to its text format and to the grid it edits for. Three small handler parts
 * receive the window events and pass focus and key events to the field's own methods. Those
 * methods ask the format what to do with the text, then put any changed text back into the window.
 */
#include "mainwin/ICellEntryField.hpp"

#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IFocusHandler.hpp"
#include "platform/ui/IKeyboardHandler.hpp"
#include "platform/ui/IMouseHandler.hpp"

class ICellEntryField::FocusPart : public IFocusHandler {
  public:
    explicit FocusPart(ICellEntryField& field) : m_field(field) {}

  protected:
    bool lostFocus(IControlEvent&) override {
        m_field.completeDecimals();
        return false;
    }

  private:
    ICellEntryField& m_field;
};

// Clicks go on to the field unchanged.
class ICellEntryField::MousePart : public IMouseHandler {
  protected:
    bool mouseClicked(IMouseClickEvent&) override { return false; }
};

class ICellEntryField::KeyPart : public IKeyboardHandler {
  public:
    explicit KeyPart(ICellEntryField& field) : m_field(field) {}

  protected:
    bool key(IKeyboardEvent& e) override { return m_field.filterAllKeys(e); }
    bool virtualKeyPress(IKeyboardEvent& e) override { return m_field.handleKey(e); }
    bool characterKeyPress(IKeyboardEvent& e) override { return m_field.filterCharacter(e); }

  private:
    ICellEntryField& m_field;
};

// The format gets the same length as the window's limit. The parts keep a reference to this field
// and are attached only once all of them exist.
ICellEntryField::ICellEntryField(unsigned long id, ICellGrid* parent, IWindow* owner,
                                 unsigned length, int flags, const char* text,
                                 const IRectangle& rect, const IEntryField::Style& style)
    : IEntryField(id, parent, owner, rect, style),
      m_format(length, flags, text),
      m_grid(parent),
      m_focus(std::make_unique<FocusPart>(*this)),
      m_mouse(std::make_unique<MousePart>()),
      m_keys(std::make_unique<KeyPart>(*this)) {
    setLimit(length);
    m_focus->handleEventsFor(this);
    m_mouse->handleEventsFor(this);
    m_keys->handleEventsFor(this);
}

// The parts are detached here, because the unique_ptrs destroy them before the base window goes.
ICellEntryField::~ICellEntryField() {
    m_focus->stopHandlingEventsFor(this);
    m_mouse->stopHandlingEventsFor(this);
    m_keys->stopHandlingEventsFor(this);
}

ICellEntryField& ICellEntryField::setText(const char* text, int flags) {
    m_format.setText(text, flags);
    return *this;
}

// With keys off, the true result marks each key as handled. m_keysEnabled starts at 0, so a new
// field takes no typing until setKeysEnabled is called with a nonzero value.
bool ICellEntryField::filterAllKeys(IKeyboardEvent&) {
    return m_keysEnabled == 0;
}

// endEdit reads this field's text, clears it and hides the field, so nothing here may rely on the
// text afterwards.
bool ICellEntryField::handleKey(IKeyboardEvent& event) {
    if (event.virtualKey() == IKeyboardEvent::enter ||
        event.virtualKey() == IKeyboardEvent::newLine) {
        if (m_grid) m_grid->endEdit();
    }
    return false;
}

// The format judges the character against the whole text and the cursor position. It can replace
// the text, which puts the cursor at the end, send a character again, and swallow the typed one.
bool ICellEntryField::filterCharacter(IKeyboardEvent& event) {
    auto result =
        m_format.filterCharacter(event.characterText().str(), text().str(), cursorPosition());
    if (result.newText) {
        IEntryField::setText(IString(*result.newText));
        setCursorPosition(result.newText->size());
    }
    if (result.repost) postCharacter(result.repost);
    return result.swallow;
}

// An empty result means that the text needs no completion and stays untouched.
void ICellEntryField::completeDecimals() {
    if (auto completed = m_format.completeDecimals(text().str()))
        IEntryField::setText(IString(*completed));
}
