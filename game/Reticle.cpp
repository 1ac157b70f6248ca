/*
 * An intangible marker that jumps to the pointer's position on each mouse move and draws a red
 * plus there; the hero aims its spells at that position.
 */
#include "Reticle.h"

#include "DisplayManager.h"
#include "EventMouse.h"
#include "eventTypes.h"
#include "objectTypes.h"

Reticle::Reticle()
{
    setType(RETICLE_TYPE);
    setSolidness(Solidness::Intangible);
    setAltitude(4);
    setPosition(Vector(146, 20));
}

int Reticle::eventHandler(const Event* event)
{
    // Other events return 0 here, not -1.
    if (event->getType() != MOUSE_EVENT)
        return 0;
    const auto* mouse = static_cast<const EventMouse*>(event);
    if (mouse->getMouseAction() != MouseAction::Moved)
        return 0;
    setPosition(mouse->getMousePosition());
    return 1;
}

int Reticle::draw()
{
    return DisplayManager::getInstance().drawCharacter(getPosition(), '+', Color::Red);
}
