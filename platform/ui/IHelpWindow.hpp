#pragma once
// The program's help: a window of its own showing pages of text with links between them.
// Pages are given by id with a title and simple markup (HTML); a link "#<id>" opens the
// page of that id.

#include <map>
#include <memory>

#include "platform/ui/IFrameWindow.hpp"

class IHelpWindow : public IFrameWindow {
  public:
    IHelpWindow(unsigned long id, IFrameWindow* associated, const IString& title);
    ~IHelpWindow() override;

    IHelpWindow& addPage(unsigned long pageId, const IString& title, const IString& html);
    bool hasPage(unsigned long pageId) const { return m_pages.count(pageId) != 0; }
    // Shows the window at the page; an unknown page shows nothing and answers false.
    bool showPage(unsigned long pageId);
    unsigned long currentPage() const { return m_current; }
    // The page's text without markup, for tests and searches.
    IString pageText(unsigned long pageId) const;
    IFrameWindow* associatedWindow() const { return m_associated; }

  private:
    struct Page {
        IString title;
        IString html;
    };
    IFrameWindow* m_associated;
    std::map<unsigned long, Page> m_pages;
    unsigned long m_current = 0;
};
