// Uses the installed engine through its installed headers only: builds a small world without a
// window, steps it, and checks that a moving object reached the place it was sent to.
#include "Object.h"
#include "WorldManager.h"
#include "utility.h"

#include <cstdio>

int main()
{
    const Box a(Vector(0, 0), 1, 1);
    const Box b(Vector(1, 0), 1, 1);
    if (!boxesIntersect(a, b))
        return 1;

    WorldManager::getInstance().startUp();
    Object* mover = new Object;
    mover->setPosition(Vector(10, 10));
    mover->setVelocity(Vector(1, 0));
    for (int step = 0; step < 5; ++step)
        WorldManager::getInstance().update();
    const float x = mover->getPosition().getX();
    WorldManager::getInstance().shutDown();
    std::printf("engine-consumer: the object moved from x 10 to x %g\n", static_cast<double>(x));
    return x == 15.0f ? 0 : 1;
}
