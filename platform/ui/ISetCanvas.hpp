#pragma once
// A canvas that lays its child windows out in decks, in the order the children were made.
// Horizontal decks are rows: child i goes into deck i mod deckCount, at place i / deckCount
// along it, so the children are dealt out over the decks in turn; vertical decks are
// columns, dealt out alike. Every child keeps its preferred (at least its minimum) size;
// the cells of one column share its widest child's width and the cells of one row its
// tallest child's height. Pad is the room between neighbours, margin the room at the edges.
// The layout follows new and removed children by itself once the event loop runs.

#include "platform/ui/IWindow.hpp"

class ISetCanvas : public IWindow {
  public:
    enum DeckOrientation { horizontal, vertical };

    ISetCanvas(unsigned long id, IWindow* parent, IWindow* owner,
               const IRectangle& rect = IRectangle());
    ~ISetCanvas() override;

    // Setters: any thread; getters: GUI thread.
    ISetCanvas& setDeckOrientation(DeckOrientation orientation);
    ISetCanvas& setDeckCount(unsigned long count);
    ISetCanvas& setPad(const ISize& pad);
    ISetCanvas& setMargin(const ISize& margin);
    DeckOrientation deckOrientation() const { return m_orientation; }
    unsigned long deckCount() const { return m_deckCount; }
    ISize pad() const { return m_pad; }
    ISize margin() const { return m_margin; }

    // GUI thread: lays the children out at once (the event loop does it by itself).
    ISetCanvas& layOut();

  protected:
    // For the group box: the canvas drawn as a frame with a title.
    ISetCanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
               bool titled);

  private:
    void build(IWindow* parent, const IRectangle& rect, bool titled);

    DeckOrientation m_orientation = horizontal;
    unsigned long m_deckCount = 1;
    ISize m_pad{6, 6};
    ISize m_margin{6, 6};
};
