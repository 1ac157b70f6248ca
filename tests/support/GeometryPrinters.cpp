/*
 * Writes vectors and boxes for GoogleTest failure messages; the box form reuses the vector form
 * for its corner.
 */
#include "GeometryPrinters.h"

void PrintTo(const Vector& v, std::ostream* out)
{
    *out << "(" << v.getX() << ", " << v.getY() << ")";
}

void PrintTo(const Box& box, std::ostream* out)
{
    PrintTo(box.getCorner(), out);
    *out << " " << box.getHorizontal() << " x " << box.getVertical();
}
