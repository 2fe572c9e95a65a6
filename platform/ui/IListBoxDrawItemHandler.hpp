#pragma once
// Owner drawing of a list box's rows. Attached to a list box, the handler is asked for the
// row height (once for all rows: rows are of one fixed height) and to draw each row the box
// shows; a row it does not draw is drawn by the box as plain text. GUI thread.

#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IHandler.hpp"
#include "platform/ui/IRectangle.hpp"

class IListBox;

class IListBoxMeasureItemEvent : public IEvent {
  public:
    IListBoxMeasureItemEvent(IWindow* box, int height, int width)
        : IEvent(box, posted, eventId), m_height(height), m_width(width) {}
    static constexpr unsigned long eventId = 0x7F01;
    IListBox& listBox() const;
    int itemHeight() const { return m_height; }
    int itemWidth() const { return m_width; }
    IListBoxMeasureItemEvent& setItemHeight(int height) {
        m_height = height;
        return *this;
    }
    IListBoxMeasureItemEvent& setItemWidth(int width) {
        m_width = width;
        return *this;
    }

  private:
    int m_height;
    int m_width;
};

class IListBoxDrawItemEvent : public IEvent {
  public:
    IListBoxDrawItemEvent(IWindow* box, unsigned long index, const IRectangle& rect, bool selected,
                          IGraphicContext& context)
        : IEvent(box, posted, eventId),
          m_index(index),
          m_rect(rect),
          m_selected(selected),
          m_context(context) {}
    static constexpr unsigned long eventId = 0x7F02;
    IListBox& listBox() const;
    unsigned long itemIndex() const { return m_index; }
    // In the box's coordinates (origin bottom left of its visible rows).
    const IRectangle& itemRect() const { return m_rect; }
    bool isSelected() const { return m_selected; }
    IGraphicContext& graphicContext() const { return m_context; }

  private:
    unsigned long m_index;
    IRectangle m_rect;
    bool m_selected;
    IGraphicContext& m_context;
};

class IListBoxDrawItemHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool measureItem(IListBoxMeasureItemEvent& event) { return false; }
    virtual bool drawItem(IListBoxDrawItemEvent& event) { return false; }
};
