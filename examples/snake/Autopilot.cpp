#include "Autopilot.h"

#include "Snake.h"

#include <cmath>

namespace
{
// The steps at which the pilot presses P: a pause of a second, early in the first round
constexpr int PAUSE_AT = 60;
constexpr int GO_ON_AT = 93;

const Key KEY_OF[] = {Key::RightArrow, Key::DownArrow, Key::LeftArrow, Key::UpArrow};

Vector ahead(Vector cell, Heading heading)
{
    const float dx[] = {1, 0, -1, 0};
    const float dy[] = {0, 1, 0, -1};
    const int i = static_cast<int>(heading);
    return Vector(cell.getX() + dx[i], cell.getY() + dy[i]);
}
} // namespace

InputRecord Autopilot::gather()
{
    InputRecord input;
    ++step;
    const auto press = [&input](Key key)
    {
        input.queueKey(key, KeyboardAction::Pressed);
        input.queueKey(key, KeyboardAction::Released);
    };
    if (step == PAUSE_AT || step == GO_ON_AT)
    {
        press(Key::P);
        return input;
    }
    if (snake.getState() == RoundState::Waiting || snake.getState() == RoundState::Over)
    {
        press(Key::R);
        press(Key::RightArrow);
        return input;
    }
    if (snake.getState() != RoundState::Running)
        return input;

    // Of the safe headings (not back, not into the wall or the body), the one that brings the
    // head nearest the food; ties go to the current heading, then in heading order
    const Vector head = snake.getPosition();
    const Vector food = snake.getFood();
    int bestHeading = -1;
    float bestDistance = 0;
    for (int offset = 0; offset < 4; ++offset)
    {
        const int candidate = (static_cast<int>(snake.getHeading()) + offset) % 4;
        if (offset == 2)
            continue;
        const Vector next = ahead(head, static_cast<Heading>(candidate));
        if (!Snake::inField(next) || snake.onSnake(next))
            continue;
        const float distance = std::abs(next.getX() - food.getX()) + std::abs(next.getY() - food.getY());
        if (bestHeading < 0 || distance < bestDistance)
        {
            bestHeading = candidate;
            bestDistance = distance;
        }
    }
    if (bestHeading >= 0 && bestHeading != static_cast<int>(snake.getHeading()))
        press(KEY_OF[bestHeading]);
    return input;
}
