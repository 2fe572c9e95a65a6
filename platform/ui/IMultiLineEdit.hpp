#pragma once
// A multi-line edit control. Setting its text notifies textChangedId.

#include "platform/ui/IWindow.hpp"

class IMultiLineEdit : public IWindow {
  public:
    static const IString textChangedId;  // "IMultiLineEdit::textChanged"

    IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& rect = IRectangle(), bool readOnly = false);
    ~IMultiLineEdit() override;

    // Any thread.
    IMultiLineEdit& setText(const IString& text);
    IMultiLineEdit& addLineAsLast(const IString& line);
    IMultiLineEdit& removeAll() { return setText(""); }
    IMultiLineEdit& enableDataUpdate(bool on = true);

    IString text() const;
    unsigned long numberOfLines() const;
    // 1-based; an empty string beyond the last line.
    IString lineAt(unsigned long line) const;
    bool isWriteable() const;

    // Clipboard of the selected text.
    IMultiLineEdit& cut();
    IMultiLineEdit& copy();
    IMultiLineEdit& paste();
    IMultiLineEdit& clear();
};
