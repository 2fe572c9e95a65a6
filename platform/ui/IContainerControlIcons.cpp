// The icon view's part of the container: icon size, positions, emphasis.

#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/qt/IconView.hpp"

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

IContainerControl& IContainerControl::setSourceEmphasis(IContainerObject* object, bool on) {
    kestrune::ui::IconView* view = icons();
    if (view && containsObject(object)) view->setEmphasis(object, on);
    return *this;
}

bool IContainerControl::hasSourceEmphasis(const IContainerObject* object) const {
    kestrune::ui::IconView* view = icons();
    return view && view->hasEmphasis(object);
}
