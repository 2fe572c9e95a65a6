#pragma once
// A combination box: an entry field over a drop-down list (or, read-only, a drop-down list
// alone). Lines count from 0. textChangedId is notified whenever the shown text changes:
// by the user's typing or choice, and by the program's select, setText and removeAll alike,
// as the original's entry field reports every change. A set to the same text notifies
// nothing (Qt reports changes only).

#include <atomic>

#include "platform/ui/IWindow.hpp"

class IComboBox : public IWindow {
  public:
    static const IString textChangedId;  // "IComboBox::textChanged"
    static constexpr long notFound = -1;

    enum Type { dropDownType, readOnlyDropDownType };

    IComboBox(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rect = IRectangle(), Type type = dropDownType);
    ~IComboBox() override;
    Type type() const { return m_type; }

    // Lines (any thread).
    IComboBox& addAsLast(const IString& text);
    IComboBox& addAsFirst(const IString& text);
    IComboBox& add(unsigned long index, const IString& text);
    IComboBox& remove(unsigned long index);
    IComboBox& removeAll();
    // GUI thread.
    unsigned long count() const;
    IString itemText(unsigned long index) const;

    // Selected line (select: any thread; notFound clears the choice).
    IComboBox& select(long index);
    long selection() const;

    // The entry field (setters: any thread). The limit counts characters that can be typed.
    IComboBox& setText(const IString& text);
    IString text() const;
    IComboBox& setLimit(unsigned long limit);
    unsigned long limit() const { return m_limit.load(); }

  private:
    Type m_type;
    std::atomic<unsigned long> m_limit{32};
};
