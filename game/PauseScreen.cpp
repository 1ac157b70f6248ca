#include "PauseScreen.h"

#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "utility.h"

#include <string>

namespace
{
// Cells across the framed panel, and its lines, top to bottom, centred on the screen's middle row
constexpr int PANEL_WIDTH = 35;
constexpr float PANEL_TOP = -2;
constexpr int PANEL_LINES = 5;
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
    const Vector middle = viewToWorld(getPosition());
    const Vector topLeft(middle.getX() - PANEL_WIDTH / 2, middle.getY() + PANEL_TOP);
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
