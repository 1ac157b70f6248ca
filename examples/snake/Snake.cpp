#include "Snake.h"

#include "DisplayManager.h"
#include "EventStep.h"
#include "GameManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "eventTypes.h"

namespace
{
const Vector START(20, 12);
constexpr int START_LENGTH = 3;

// One cell on in the heading
Vector ahead(Vector cell, Heading heading)
{
    switch (heading)
    {
    case Heading::Right:
        return Vector(cell.getX() + 1, cell.getY());
    case Heading::Down:
        return Vector(cell.getX(), cell.getY() + 1);
    case Heading::Left:
        return Vector(cell.getX() - 1, cell.getY());
    case Heading::Up:
        return Vector(cell.getX(), cell.getY() - 1);
    }
    return cell;
}

bool opposite(Heading a, Heading b)
{
    return (static_cast<int>(a) + 2) % 4 == static_cast<int>(b);
}

void play(const char* label)
{
    if (Sound* sound = ResourceManager::getInstance().getSound(label))
        sound->play(false);
}
} // namespace

// [construct]
Snake::Snake(Random& source, std::FILE* out) : random(source), report(out)
{
    setType("Snake");
    // The head: one sprite with a frame per heading, frozen on the one that shows the heading
    setSprite("head");
    Animation head = getAnimation();
    head.setSlowdownCount(-1);
    setAnimation(head);
    // Nothing here collides: the snake keeps its cells itself and asks them
    setSolidness(Solidness::Intangible);
    setPosition(START);

    food = new Object;
    food->setType("Food");
    food->setSprite("food");
    food->setSolidness(Solidness::Intangible);
    // Under the snake's drawing, whose messages may cross the food's cell
    food->setAltitude(1);
    placeFood();
}
// [construct]

// [events]
int Snake::eventHandler(const Event* event)
{
    if (event->getType() == STEP_EVENT)
    {
        // Move every few steps while the round runs
        if (state == RoundState::Running && --stepsToMove == 0)
        {
            stepsToMove = STEPS_PER_MOVE;
            move();
        }
        return 1;
    }
    if (event->getType() == KEYBOARD_EVENT)
    {
        onKey(static_cast<const EventKeyboard*>(event));
        return 1;
    }
    return 0;
}
// [events]

// [keys]
void Snake::onKey(const EventKeyboard* key)
{
    // Pressed comes once per press; Down would come on every step the key is held
    if (key->getKeyboardAction() != KeyboardAction::Pressed)
        return;
    switch (key->getKey())
    {
    case Key::RightArrow:
    case Key::D:
        turn(Heading::Right);
        break;
    case Key::DownArrow:
    case Key::S:
        turn(Heading::Down);
        break;
    case Key::LeftArrow:
    case Key::A:
        turn(Heading::Left);
        break;
    case Key::UpArrow:
    case Key::W:
        turn(Heading::Up);
        break;
    case Key::P:
        if (state == RoundState::Running)
            state = RoundState::Paused;
        else if (state == RoundState::Paused)
            state = RoundState::Running;
        break;
    case Key::R:
    case Key::Space:
        if (state == RoundState::Over)
            startRound(Heading::Right);
        break;
    case Key::Q:
        GameManager::getInstance().setGameOver(true);
        break;
    default:
        break;
    }
}

void Snake::turn(Heading wanted)
{
    if (state == RoundState::Waiting || state == RoundState::Over)
    {
        // An arrow starts a round that way
        startRound(wanted);
        return;
    }
    if (state == RoundState::Running && !opposite(wanted, heading))
        nextHeading = wanted;
}
// [keys]

void Snake::startRound(Heading first)
{
    // A snake of START_LENGTH cells trailing away from its first heading
    ++rounds;
    score = 0;
    moves = 0;
    cause.clear();
    setPosition(START);
    body.clear();
    Vector tail = START;
    for (int i = 1; i < START_LENGTH; ++i)
    {
        tail = ahead(tail, static_cast<Heading>((static_cast<int>(first) + 2) % 4));
        body.push_back(tail);
    }
    heading = first;
    nextHeading = first;
    showHeading();
    stepsToMove = STEPS_PER_MOVE;
    state = RoundState::Running;
    if (onSnake(getFood()))
        placeFood();
}

// [move]
void Snake::move()
{
    heading = nextHeading;
    showHeading();
    const Vector next = ahead(getPosition(), heading);
    ++moves;
    // The wall and the body end the round; the tail's cell is free, as the tail moves on
    if (!inField(next))
    {
        endRound("hit the wall");
        return;
    }
    const bool eats = next == getFood();
    for (std::size_t i = 0; i + (eats ? 0 : 1) < body.size(); ++i)
    {
        if (body[i] == next)
        {
            endRound("ran into itself");
            return;
        }
    }
    body.push_front(getPosition());
    setPosition(next);
    if (eats)
    {
        // Growing is keeping the tail
        ++score;
        play("eat");
        placeFood();
    }
    else
    {
        body.pop_back();
    }
}
// [move]

void Snake::showHeading()
{
    // The head's sprite has a frame per heading, in the order of Heading
    Animation head = getAnimation();
    head.setIndex(static_cast<int>(heading));
    setAnimation(head);
}

void Snake::endRound(const std::string& why)
{
    state = RoundState::Over;
    cause = why;
    if (score > best)
        best = score;
    play("crash");
    std::fprintf(report, "snake: round %d over after %d moves: %s, score %d\n", rounds, moves, why.c_str(), score);
    std::fflush(report);
}

// [food]
void Snake::placeFood()
{
    // A random free cell of the field, from the game's own seeded generator
    Vector cell;
    do
    {
        cell = Vector(static_cast<float>(random.between(FIELD_LEFT, FIELD_RIGHT)),
                      static_cast<float>(random.between(FIELD_TOP, FIELD_BOTTOM)));
    } while (onSnake(cell));
    food->setPosition(cell);
}
// [food]

Vector Snake::getFood() const
{
    return food->getPosition();
}

bool Snake::inField(Vector cell)
{
    return cell.getX() >= FIELD_LEFT && cell.getX() <= FIELD_RIGHT && cell.getY() >= FIELD_TOP &&
           cell.getY() <= FIELD_BOTTOM;
}

bool Snake::onSnake(Vector cell) const
{
    if (cell == getPosition())
        return true;
    for (const Vector& part : body)
        if (part == cell)
            return true;
    return false;
}

// [draw]
int Snake::draw()
{
    DisplayManager& display = DisplayManager::getInstance();
    // The wall around the field
    const std::string across(FIELD_RIGHT - FIELD_LEFT + 3, '#');
    display.drawString(Vector(FIELD_LEFT - 1, FIELD_TOP - 1), across, Justification::Left, Color::Blue);
    display.drawString(Vector(FIELD_LEFT - 1, FIELD_BOTTOM + 1), across, Justification::Left, Color::Blue);
    for (int row = FIELD_TOP; row <= FIELD_BOTTOM; ++row)
    {
        display.drawCharacter(Vector(FIELD_LEFT - 1, static_cast<float>(row)), '#', Color::Blue);
        display.drawCharacter(Vector(FIELD_RIGHT + 1, static_cast<float>(row)), '#', Color::Blue);
    }

    // The body from its own sprite, then the head on top
    if (const Sprite* part = ResourceManager::getInstance().getSprite("body"))
        for (const Vector& cell : body)
            part->draw(0, cell);
    Object::draw();

    // Text on the screen's cells: the score line, and a message over the field
    display.drawScreenString(Vector(1, 0),
                             "Score " + std::to_string(score) + "   Best " + std::to_string(best) + "   Round " +
                                 std::to_string(rounds),
                             Justification::Left, Color::White);
    display.drawScreenString(Vector(78, 0), "arrows turn  P pause  Q quit", Justification::Right, Color::Cyan);
    const Vector middle(40, 12);
    if (state == RoundState::Waiting)
        display.drawScreenString(middle, " Press an arrow key to start ", Justification::Center, Color::Yellow);
    else if (state == RoundState::Paused)
        display.drawScreenString(middle, " Paused: P goes on ", Justification::Center, Color::Yellow);
    else if (state == RoundState::Over)
        display.drawScreenString(middle, " Game over: " + cause + ". R or an arrow plays again ", Justification::Center,
                                 Color::Red);
    return 0;
}
// [draw]
