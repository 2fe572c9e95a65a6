#pragma once
// A notebook of pages with major tabs on top; a page is any window, made with the notebook
// as its parent. Pages count from 0 in notebook order. pageSelectId is notified whenever
// another page comes to the top: by the user's tab and by turnToPage alike, as the
// original reports both (turning to the page on top notifies nothing).

#include "platform/ui/IWindow.hpp"

class INotebook : public IWindow {
  public:
    static const IString pageSelectId;  // "INotebook::pageSelect"

    class PageSettings {
      public:
        // "~" marks the tab's mnemonic.
        explicit PageSettings(const IString& tabText = IString()) : m_tabText(tabText) {}
        const IString& tabText() const { return m_tabText; }

      private:
        IString m_tabText;
    };

    INotebook(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rect = IRectangle());
    ~INotebook() override;

    // GUI thread. Answers the page's place.
    unsigned long addLastPage(const PageSettings& settings, IWindow* page);
    unsigned long pageCount() const;
    IWindow* pageWindow(unsigned long index) const;
    IString tabText(unsigned long index) const;

    // Any thread.
    INotebook& turnToPage(unsigned long index);
    // GUI thread: the page on top, -1 when there is none.
    long topPage() const;
};
