#pragma once
// The entry field that the cell grid lays over a cell to edit its text in place. It
// filters typed characters by its format flags (CellEntryFormat), completes numbers and
// times when it loses the focus, and ends the edit of its own grid on Enter.

#include <memory>

#include "mainwin/CellEntryFormat.hpp"
#include "platform/ui/IEntryField.hpp"

class ICellGrid;
class IKeyboardEvent;

class ICellEntryField : public IEntryField {
  public:
    ICellEntryField(unsigned long id, ICellGrid* parent, IWindow* owner, unsigned length, int flags,
                    const char* text, const IRectangle& rect = IRectangle(),
                    const IEntryField::Style& style = IEntryField::defaultStyle());
    ~ICellEntryField() override;

    ICellEntryField& setKeysEnabled(int on) {
        m_keysEnabled = on;
        return *this;
    }
    int keysEnabled() const { return m_keysEnabled; }
    // Replaces the template and the flags (the template flag is added).
    using IEntryField::setText;
    ICellEntryField& setText(const char* text, int flags);
    const CellEntryFormat& format() const { return m_format; }
    ICellGrid* grid() const { return m_grid; }

    static void stripTrailingBlanks(char* text) { CellEntryFormat::stripTrailingBlanks(text); }

    // Handler work, public for the handler parts.
    bool filterAllKeys(IKeyboardEvent& event);
    bool handleKey(IKeyboardEvent& event);
    bool filterCharacter(IKeyboardEvent& event);
    void completeDecimals();

  private:
    class FocusPart;
    class MousePart;
    class KeyPart;

    CellEntryFormat m_format;
    ICellGrid* m_grid;
    int m_keysEnabled = 0;
    std::unique_ptr<FocusPart> m_focus;
    std::unique_ptr<MousePart> m_mouse;
    std::unique_ptr<KeyPart> m_keys;
};
