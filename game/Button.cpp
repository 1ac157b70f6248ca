/*
 * Creates a button at a whole-numbered cell. On a collision involving the hero, press marks the
 * collision's other object for deletion, hands a button event to the world manager's onEvent, and
 * plays the press sound.
 */
#include "Button.h"

#include "EventButton.h"
#include "EventCollision.h"
#include "WorldManager.h"
#include "collisionRules.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "playSound.h"
#include "resourceTable.h"

Button::Button(int x, int y)
{
    setType(BUTTON_TYPE);
    setSprite(BUTTON_SPRITE);
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
}

int Button::eventHandler(const Event* event)
{
    if (event->getType() == COLLISION_EVENT)
        press(static_cast<const EventCollision*>(event));
    return 0;
}

void Button::press(const EventCollision* collision)
{
    // Only the hero presses a button
    if (!eitherIs(collision, PLAYER_TYPE))
        return;
    // The hero may be either object of the collision, so the one whose type is not the hero's is
    // the one removed.
    Object* pressed =
        collision->getObject1()->getType() == PLAYER_TYPE ? collision->getObject2() : collision->getObject1();
    WorldManager::getInstance().markForDelete(pressed);
    const EventButton button;
    WorldManager::getInstance().onEvent(&button);
    playSound(BUTTON_PRESS_SOUND);
}
