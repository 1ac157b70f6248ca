/*
 * Implements the base game object. It joins the world manager's registry in its constructor and
 * leaves it in its destructor, and it calls objectChanged whenever its position or box changes, so
 * the world's filing stays current. Velocity is kept as a speed and a direction and is rebuilt by
 * multiplying them on read. setSprite looks the label up in the resource manager, hands the sprite
 * to the animation and takes the animation's box.
 */
#include "Object.h"

#include "ResourceManager.h"
#include "WorldManager.h"
#include "utility.h"

#include <utility>

Object::Object()
{
    // A full world leaves this object unregistered: it then plays no part in the game
    WorldManager::getInstance().insertObject(this);
    altitude = 2;
    speed = 0.0f;
}

Object::~Object()
{
    WorldManager::getInstance().removeObject(this);
}

int Object::eventHandler(const Event* /*event*/)
{
    return 0;
}

int Object::draw()
{
    return animation.draw(position);
}

void Object::setType(std::string newType)
{
    type = std::move(newType);
}

void Object::setPosition(Vector where)
{
    position = where;
    // The world files objects by their boxes, so it hears of every change to position or box
    WorldManager::getInstance().objectChanged(this);
}

void Object::setBox(Box newBox)
{
    box = newBox;
    WorldManager::getInstance().objectChanged(this);
}

Vector Object::getVelocity() const
{
    return Vector(direction.getX() * speed, direction.getY() * speed);
}

void Object::setVelocity(Vector v)
{
    // For example, v = (3, 4) gives a speed of 5 and a direction of (0.6, 0.8), and getVelocity
    // then returns (3, 4) again.
    speed = v.getMagnitude();
    direction = v.getNormalized();
}

Vector Object::predictPosition() const
{
    return position + getVelocity();
}

int Object::setAltitude(int newAltitude)
{
    if (newAltitude < MIN_ALTITUDE || newAltitude > MAX_ALTITUDE)
        return -1;
    altitude = newAltitude;
    return 0;
}

int Object::setSolidness(Solidness newSolidness)
{
    const int value = static_cast<int>(newSolidness);
    // A Solidness can be cast from any int, so the value is checked against the enumeration's
    // ends.
    if (value < static_cast<int>(Solidness::Blocking) || value > static_cast<int>(Solidness::Intangible))
        return 1;
    solidness = newSolidness;
    return 0;
}

int Object::setSprite(std::string label)
{
    Sprite* sprite = ResourceManager::getInstance().getSprite(std::move(label));
    if (sprite == nullptr)
        return -1;
    animation.setSprite(sprite);
    box = animation.getBox();
    WorldManager::getInstance().objectChanged(this);
    return 0;
}

float Object::getDirectionDegrees() const
{
    return directionToDegrees(direction);
}
