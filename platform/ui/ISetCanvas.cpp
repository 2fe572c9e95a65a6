/*
 * Lays child widgets out in rows or columns on a Qt grid. The canvas holds one of two deck
 * widgets, plain or drawn as a group box, and each carries its own DeckSettings. A setter posts a
 * call to the GUI thread that stores the value for the getter, copies it into those settings and
 * then asks the deck for a new layout. layOutDecks builds the grid anew from such settings and the
 * widget's children.
 */
#include "platform/ui/ISetCanvas.hpp"

#include <QGroupBox>

#include <algorithm>

#include "platform/ui/qt/ControlSupport.hpp"
#include "platform/ui/qt/DeckWidget.hpp"

using kestrune::ui::DeckSettings;
using kestrune::ui::DeckWidget;

namespace kestrune::ui {

// Empties the grid, then deals the children out again; deleting a layout item leaves its widget
// alive. With two decks, child 4 gets deck 0 and place 2, which is row 0, column 2 for horizontal
// decks and row 2, column 0 for vertical ones.
void layOutDecks(QWidget* widget, QGridLayout* layout, const DeckSettings& settings) {
    while (layout->count() > 0) delete layout->takeAt(0);
    layout->setContentsMargins(settings.margin.width(), settings.margin.height(),
                               settings.margin.width(), settings.margin.height());
    layout->setHorizontalSpacing(settings.pad.width());
    layout->setVerticalSpacing(settings.pad.height());
    // At least one deck, because the count is a divisor below.
    int decks = std::max(1, settings.deckCount);
    int i = 0, lastRow = 0, lastColumn = 0;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Children that are no widgets, such as the layout itself, and top-level windows take no
        // cell and do not advance i, so they leave no gap.
        if (!w || w->isWindow()) continue;
        int deck = i % decks, place = i / decks;
        int row = settings.vertical ? place : deck;
        int column = settings.vertical ? deck : place;
        layout->addWidget(w, row, column, Qt::AlignLeft | Qt::AlignTop);
        lastRow = std::max(lastRow, row);
        lastColumn = std::max(lastColumn, column);
        ++i;
    }
    // Spare room goes past the last cell, so the decks stay at the top left.
    for (int r = 0; r <= lastRow + 1; ++r) layout->setRowStretch(r, r > lastRow ? 1 : 0);
    // With 2 as the last column, columns 0 to 2 get stretch 0 and column 3 takes the spare width.
    // The zeros are needed because the grid remembers stretches: a column that was the spare one
    // in a smaller layout may now hold a child.
    for (int c = 0; c <= lastColumn + 1; ++c) layout->setColumnStretch(c, c > lastColumn ? 1 : 0);
    layout->activate();
}

}  // namespace kestrune::ui

namespace {

using PlainDeck = DeckWidget<QWidget>;
using TitledDeck = DeckWidget<QGroupBox>;

// Both kinds share the layout code; the settings live in whichever the window holds.
DeckSettings* settingsOf(const IWindow* window, bool* titled = nullptr) {
    // Null when the window holds neither kind of deck; the setters then change only their own
    // members. titled is written only for a group box, so the caller must set it to false
    // beforehand.
    QWidget* w = window->core().widget();
    if (auto* g = dynamic_cast<TitledDeck*>(w)) {
        if (titled) *titled = true;
        return &g->settings;
    }
    if (auto* p = dynamic_cast<PlainDeck*>(w)) return &p->settings;
    return nullptr;
}

void relayout(const IWindow* window) {
    QWidget* w = window->core().widget();
    if (auto* g = dynamic_cast<TitledDeck*>(w)) g->relayout();
    if (auto* p = dynamic_cast<PlainDeck*>(w)) p->relayout();
}

}  // namespace

ISetCanvas::ISetCanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IWindow(id, parent, owner) {
    build(parent, rect, false);
}

ISetCanvas::ISetCanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                       bool titled)
    : IWindow(id, parent, owner) {
    build(parent, rect, titled);
}

void ISetCanvas::build(IWindow* parent, const IRectangle& rect, bool titled) {
    QWidget* parentWidget = kestrune::ui::WindowCore::parentWidgetOf(parent);
    QWidget* widget = titled ? static_cast<QWidget*>(new TitledDeck(parentWidget, *this))
                             : static_cast<QWidget*>(new PlainDeck(parentWidget, *this));
    core().attachWidget(widget);
    // Until told otherwise the canvas shows its parent's background.
    core().background =
        parent && parent != desktopWindow() ? parent->backgroundColor() : IColor(IColor::paleGray);
    // Finds the deck through core().widget(), so it must come after attachWidget.
    relayout(this);
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(widget);
}

ISetCanvas::~ISetCanvas() = default;

ISetCanvas& ISetCanvas::setDeckOrientation(DeckOrientation orientation) {
    // The member changes when the posted call runs, not when the setter returns, so a caller on
    // another thread cannot count on the getter answering the new value at once.
    postToGui([this, orientation] {
        m_orientation = orientation;
        if (DeckSettings* s = settingsOf(this)) s->vertical = orientation == vertical;
        relayout(this);
    });
    return *this;
}

ISetCanvas& ISetCanvas::setDeckCount(unsigned long count) {
    postToGui([this, count] {
        // A count of 0 becomes 1 here and in the settings alike, so the getter agrees with the
        // layout.
        m_deckCount = std::max(1ul, count);
        if (DeckSettings* s = settingsOf(this)) s->deckCount = int(std::max(1ul, count));
        relayout(this);
    });
    return *this;
}

ISetCanvas& ISetCanvas::setPad(const ISize& pad) {
    postToGui([this, pad] {
        m_pad = pad;
        if (DeckSettings* s = settingsOf(this)) s->pad = QSize(pad.width(), pad.height());
        relayout(this);
    });
    return *this;
}

ISetCanvas& ISetCanvas::setMargin(const ISize& margin) {
    postToGui([this, margin] {
        m_margin = margin;
        if (DeckSettings* s = settingsOf(this)) s->margin = QSize(margin.width(), margin.height());
        relayout(this);
    });
    return *this;
}

// Works in the calling thread instead of posting, so a setter's value that is still queued is not
// part of this layout.
ISetCanvas& ISetCanvas::layOut() {
    relayout(this);
    return *this;
}
