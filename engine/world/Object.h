#pragma once

#include "Animation.h"
#include "Box.h"
#include "Vector.h"

#include <string>

class Event;

/// How an object takes part in collisions.
enum class Solidness : int
{
    Blocking = 0,   ///< collides, and two Blocking objects stop each other's moves
    Passable = 1,   ///< collides and is told, but never stops a move
    Intangible = 2, ///< never collides
};

/// Base of everything in the game world. Registers itself with the world on construction
/// and leaves it on destruction; created with new and deleted only by the world's update.
class Object
{
public:
    Object();
    /// Leaves the world (removeObject). Only the world deletes objects: call markForDelete().
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The lowest altitude.
    static constexpr int MIN_ALTITUDE = 0;
    /// The highest altitude.
    static constexpr int MAX_ALTITUDE = 4;

    /// Nonzero when the event was handled; the base ignores every event and returns 0.
    virtual int eventHandler(const Event* event);
    /// Draws the current frame of the sprite centred on the position, then advances the animation:
    /// the frame changes after the sprite's slowdown in draws, and the world draws every object
    /// four times a step, so a slowdown of 8 shows each frame for two steps. A slowdown of 0 or 1
    /// changes the frame on every draw; a negative Animation::setSlowdownCount() freezes it.
    /// 0, or -1 without a sprite.
    virtual int draw();

    /// The type string the game tells its kinds of object apart by.
    std::string getType() const { return type; }
    /// Sets the type string.
    void setType(std::string newType);
    /// Where the object stands, in world cells.
    Vector getPosition() const { return position; }
    /// Moves directly: no collision test, no events, no bounds, and a view following the object
    /// stays where it is (see WorldManager::setViewFollowing()).
    void setPosition(Vector where);
    /// The unit vector it moves along.
    Vector getDirection() const { return direction; }
    /// Sets the direction it moves along.
    void setDirection(Vector newDirection) { direction = newDirection; }
    /// Cells moved per step.
    float getSpeed() const { return speed; }
    /// Sets the cells moved per step.
    void setSpeed(float newSpeed) { speed = newSpeed; }
    /// direction * speed.
    Vector getVelocity() const;
    /// Speed becomes v's magnitude and direction its unit vector ((0, 0) for a zero v).
    void setVelocity(Vector v);
    /// Where the next update will ask to move this object: position + velocity.
    Vector predictPosition() const;
    /// The altitude, 0 to 4; 2 unless set.
    int getAltitude() const { return altitude; }
    /// 0, or -1 outside 0..4 (unchanged).
    int setAltitude(int newAltitude);
    /// How it meets other objects.
    Solidness getSolidness() const { return solidness; }
    /// 0, or 1 for a value outside the enumeration (unchanged).
    int setSolidness(Solidness newSolidness);
    /// True unless Intangible.
    bool isSolid() const { return solidness != Solidness::Intangible; }
    /// Its box, relative to its position.
    Box getBox() const { return box; }
    /// Sets its box, relative to its position.
    void setBox(Box newBox);
    /// Shows the sprite with that label and takes its box. 0, or -1 when no sprite has the label (unchanged).
    int setSprite(std::string label);
    /// A copy of its animation state.
    Animation getAnimation() const { return animation; }
    /// Replaces its animation state.
    void setAnimation(Animation newAnimation) { animation = newAnimation; }
    /// The direction as an angle in degrees, 0 to 180, from its x alone.
    float getDirectionDegrees() const;

private:
    std::string type;
    Vector position;
    Vector direction;
    float speed = 0.0f;
    int altitude = 2;
    Solidness solidness = Solidness::Blocking;
    Animation animation;
    Box box;
};
