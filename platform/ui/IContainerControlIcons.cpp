// The icon view's part of the container: icon size, positions, emphasis.

#include <QApplication>
#include <QScrollArea>

#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/qt/IconView.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

// Has no effect in the details view, where icons() is null; the other calls here likewise do
// nothing or answer an empty value.
IContainerControl& IContainerControl::setIconSize(const ISize& size) {
    if (kestrune::ui::IconView* view = icons()) view->setIconSize(size);
    return *this;
}

ISize IContainerControl::iconSize() const {
    kestrune::ui::IconView* view = icons();
    return view ? view->iconSize() : ISize();
}

IContainerControl& IContainerControl::moveIconTo(IContainerObject* object,
                                                 const IPoint& bottomLeft) {
    kestrune::ui::IconView* view = icons();
    // Only held records get a place, so the icon view keeps no position for a record that
    // forgetObject would never clear.
    if (view && containsObject(object)) view->place(object, bottomLeft);
    return *this;
}

IPoint IContainerControl::iconPosition(const IContainerObject* object) const {
    kestrune::ui::IconView* view = icons();
    return view ? view->position(object) : IPoint();
}

IRectangle IContainerControl::iconRectangle(const IContainerObject* object) const {
    kestrune::ui::IconView* view = icons();
    return view && containsObject(object) ? view->iconRectangle(object) : IRectangle();
}

IContainerObject* IContainerControl::objectUnder(const IPoint& at) const {
    kestrune::ui::IconView* view = icons();
    return view ? view->objectAt(at) : nullptr;
}

IContainerControl& IContainerControl::scrollToObject(const IContainerObject* object) {
    kestrune::ui::IconView* view = icons();
    if (!view || !containsObject(object)) return *this;
    // A container just grown gets its size from a layout run that may still be posted.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Climbs from the view to the nearest enclosing scroll area and stops there; areas further out
    // are not scrolled. With none, nothing happens.
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget()) continue;
        // The conversion uses the view's height, which is why pending layout has to run first.
        const QRect box = kestrune::ui::toQtRect(view->iconRectangle(object), view->height());
        // ensureVisible expects a point in the coordinates of the scrolled widget, not of the icon
        // view.
        const QPoint middle = view->mapTo(area->widget(), box.center());
        // The margins reach from the middle past each edge of the icon: a 40 x 20 box gives 21 and
        // 11, so all of it comes into view and not just its centre.
        area->ensureVisible(middle.x(), middle.y(), box.width() / 2 + 1, box.height() / 2 + 1);
        break;
    }
    return *this;
}

IContainerControl& IContainerControl::setSourceEmphasis(IContainerObject* object, bool on) {
    kestrune::ui::IconView* view = icons();
    if (view && containsObject(object)) view->setEmphasis(object, on);
    return *this;
}

bool IContainerControl::hasSourceEmphasis(const IContainerObject* object) const {
    kestrune::ui::IconView* view = icons();
    return view && view->hasEmphasis(object);
}
