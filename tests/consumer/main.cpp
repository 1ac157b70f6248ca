// Uses the engine through its public include folder only.
#include "Box.h"
#include "utility.h"

int main()
{
    const Box a(Vector(0, 0), 1, 1);
    const Box b(Vector(1, 0), 1, 1);
    return boxesIntersect(a, b) ? 0 : 1;
}
