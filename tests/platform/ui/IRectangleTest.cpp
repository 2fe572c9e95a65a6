#include <gtest/gtest.h>

#include "platform/ui/IRectangle.hpp"

// Left and bottom edges belong to a rectangle, right and top do not.
TEST(IRectangle, RightAndTopAreExclusive) {
    IRectangle r(10, 20, 30, 40);
    const struct {
        IPoint p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false}, {{9, 25}, false}};
    for (auto c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(r.size(), ISize(20, 20));
    EXPECT_EQ(IRectangle(IPoint(10, 20), ISize(20, 20)), r);
}

// Rectangles that only touch do not intersect.
TEST(IRectangle, TouchingDoesNotIntersect) {
    IRectangle a(0, 0, 10, 10);
    EXPECT_FALSE(a.intersects(IRectangle(10, 0, 20, 10)));
    EXPECT_TRUE(a.intersects(IRectangle(9, 9, 20, 20)));
    EXPECT_EQ(a.intersection(IRectangle(5, 5, 20, 20)), IRectangle(5, 5, 10, 10));
    EXPECT_FALSE(a.intersects(IRectangle()));
}
