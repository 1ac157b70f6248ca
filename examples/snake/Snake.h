#pragma once

#include "EventKeyboard.h"
#include "Object.h"
#include "Random.h"
#include "Vector.h"

#include <cstdio>
#include <deque>
#include <string>

/// The way the head points; also the frame of the head's sprite that shows it.
enum class Heading : int
{
    Right = 0,
    Down = 1,
    Left = 2,
    Up = 3,
};

/// Where a round stands.
enum class RoundState : int
{
    Waiting = 0, ///< before the first arrow key of a round
    Running = 1,
    Paused = 2,
    Over = 3,
};

/// The whole game of snake in one object: its position is the head's cell, its sprite the head,
/// and it keeps the body's cells, the food, the score and the round. It moves on the step event,
/// turns on the keyboard event, and draws the field, the body and the text on top.
class Snake : public Object
{
public:
    /// Cells the snake moves in, inside the wall: columns 1 to 78, rows 2 to 22.
    static constexpr int FIELD_LEFT = 1;
    static constexpr int FIELD_RIGHT = 78;
    static constexpr int FIELD_TOP = 2;
    static constexpr int FIELD_BOTTOM = 22;
    /// Steps of the loop (30 ms each) between two moves of the snake.
    static constexpr int STEPS_PER_MOVE = 3;

    /// A snake waiting for its first round; food comes from `random`, and a line for each round's
    /// end goes to `report`.
    Snake(Random& random, std::FILE* report);

    int eventHandler(const Event* event) override;
    int draw() override;

    /// Where the round stands.
    RoundState getState() const { return state; }
    /// The way the head points.
    Heading getHeading() const { return heading; }
    /// The cells of the body behind the head, the neck first.
    const std::deque<Vector>& getBody() const { return body; }
    /// The food's cell.
    Vector getFood() const;
    /// Food eaten in this round.
    int getScore() const { return score; }
    /// The best score of any round so far.
    int getBest() const { return best; }
    /// Rounds begun so far.
    int getRounds() const { return rounds; }
    /// Whether the cell lies inside the wall.
    static bool inField(Vector cell);
    /// Whether the cell is taken by the head or the body.
    bool onSnake(Vector cell) const;

private:
    void startRound(Heading first);
    void onKey(const EventKeyboard* key);
    void turn(Heading wanted);
    void move();
    void showHeading();
    void endRound(const std::string& why);
    void placeFood();

    Random& random;
    std::FILE* report;
    Object* food;
    std::deque<Vector> body;
    Heading heading = Heading::Right;
    // The turn asked for since the last move; taken at the next one, so two quick keys cannot
    // turn the head back into its neck
    Heading nextHeading = Heading::Right;
    RoundState state = RoundState::Waiting;
    int stepsToMove = STEPS_PER_MOVE;
    int moves = 0;
    int score = 0;
    int best = 0;
    int rounds = 0;
    std::string cause;
};
