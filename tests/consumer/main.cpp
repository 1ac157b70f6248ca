// Uses the engine and the game through their public include folders only.
#include "Box.h"
#include "GameSetup.h"
#include "utility.h"

int main(int argc, char** /*argv*/)
{
    // Loading reads the game's files from the working folder; only asked for, so the link is checked
    if (argc > 1)
        loadResources();
    const Box a(Vector(0, 0), 1, 1);
    const Box b(Vector(1, 0), 1, 1);
    return boxesIntersect(a, b) ? 0 : 1;
}
