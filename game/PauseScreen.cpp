#include "PauseScreen.h"

#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "utility.h"

#include <string>

namespace
{
// Cells across the framed panel, and its lines
constexpr int PANEL_WIDTH = 35;
constexpr int PANEL_LINES = 5;
// The screen rows the panel starts on: under the displays at the top, or above the boss's health
// at the bottom
constexpr int UPPER_PANEL_ROW = 3;
constexpr int LOWER_PANEL_ROW = 16;

// The panel's first screen row: clear of the hero, so that a paused player still sees where it
// stands (the view keeps the hero near the middle, away from the world's edges)
int panelRow()
{
    const ObjectList heroes = WorldManager::getInstance().objectsOfType(PLAYER_TYPE);
    if (heroes.isEmpty())
        return UPPER_PANEL_ROW;
    const float heroRow = worldToView(ObjectListIterator(&heroes).currentObject()->getPosition()).getY();
    const bool heroInUpperPanel = heroRow > UPPER_PANEL_ROW - 1 && heroRow < UPPER_PANEL_ROW + PANEL_LINES + 1;
    return heroInUpperPanel ? LOWER_PANEL_ROW : UPPER_PANEL_ROW;
}
} // namespace

PauseScreen::PauseScreen()
{
    setType(PAUSE_TYPE);
    setLocation(ViewLocation::CenterCenter);
    setBorder(false);
    setColor(Color::White);
    WorldManager::getInstance().pause(this);
    ResourceManager::getInstance().pauseAudio();
}

int PauseScreen::eventHandler(const Event* event)
{
    if (event->getType() != KEYBOARD_EVENT)
        return -1;
    const auto* keyboard = static_cast<const EventKeyboard*>(event);
    const Key key = keyboard->getKey();
    if (key == Key::Q)
    {
        GameManager::getInstance().setGameOver(true);
        return 1;
    }
    if (keyboard->getKeyboardAction() == KeyboardAction::Pressed && (key == Key::Escape || key == Key::P))
    {
        WorldManager& world = WorldManager::getInstance();
        world.resume();
        ResourceManager::getInstance().resumeAudio();
        world.markForDelete(this);
    }
    return 1;
}

int PauseScreen::draw()
{
    DisplayManager& display = DisplayManager::getInstance();
    const Vector middle = viewToWorld(Vector(getPosition().getX(), static_cast<float>(panelRow())));
    const Vector topLeft(middle.getX() - PANEL_WIDTH / 2, middle.getY());
    // Blank lines first, so the world does not show through between the words
    const std::string blank(PANEL_WIDTH, ' ');
    for (int line = 0; line < PANEL_LINES; ++line)
        display.drawString(Vector(topLeft.getX(), topLeft.getY() + static_cast<float>(line)), blank,
                           Justification::Left, Color::Black);
    display.drawString(Vector(middle.getX(), topLeft.getY() + 1), "PAUSED", Justification::Center, Color::Yellow);
    display.drawString(Vector(middle.getX(), topLeft.getY() + 3), KEYS_LINE, Justification::Center, getColor());
    display.drawOutline(Box(topLeft, PANEL_WIDTH, PANEL_LINES), getColor());
    return 0;
}
