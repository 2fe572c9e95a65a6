#pragma once
// The Qt side of the set canvas: a widget (plain or a group box) whose grid layout places
// its child widgets in decks, and which fills its background with the window's colour.

#include <QChildEvent>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace kestrune::ui {

struct DeckSettings {
    bool vertical = false;
    int deckCount = 1;
    QSize pad{6, 6};
    QSize margin{6, 6};
};

// Places every child widget of `widget` in `layout` by the deck rule.
void layOutDecks(QWidget* widget, QGridLayout* layout, const DeckSettings& settings);

template <class Base>
class DeckWidget : public Base {
  public:
    DeckWidget(QWidget* parent, IWindow& window) : Base(parent), m_window(window) {
        m_layout = new QGridLayout(this);
    }
    DeckSettings settings;

    void relayout() {
        m_pending = false;
        layOutDecks(this, m_layout, settings);
    }
    void scheduleRelayout() {
        if (m_pending) return;
        m_pending = true;
        // A child announced by ChildAdded is not built yet; it is placed once it is.
        QTimer::singleShot(0, this, [this] {
            if (m_pending) relayout();
        });
    }

  protected:
    void childEvent(QChildEvent* event) override {
        Base::childEvent(event);
        // A child being deleted no longer reads as a widget by the time it is removed.
        if ((event->added() && event->child()->isWidgetType()) || event->removed())
            scheduleRelayout();
    }
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.fillRect(event->rect(), toQColor(m_window.core().background));
        }
        Base::paintEvent(event);
    }

  private:
    IWindow& m_window;
    QGridLayout* m_layout;
    bool m_pending = false;
};

}  // namespace kestrune::ui
