/*
 * Draws the boss's health line while a boss exists. Each draw asks the world for objects of the
 * boss type, takes the first one the iterator yields, builds the text with line from its health
 * and maximum, and writes it centred at the view position turned into world coordinates, framed by
 * a one-row outline as wide as the text. Nothing is drawn while no boss exists.
 */
#include "BossHealth.h"

#include "DisplayManager.h"
#include "Enemy.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"
#include "objectTypes.h"
#include "utility.h"

#include <algorithm>

BossHealth::BossHealth()
{
    setType(BOSS_HEALTH_TYPE);
    setLocation(ViewLocation::BottomCenter);
    setCaption("BOSS");
    setColor(Color::Magenta);
}

std::string BossHealth::line(int health, int maxHealth)
{
    // A cell stays for any health left, so the bar empties only with the last point
    const int left = std::max(health, 0);
    const int whole = std::max(maxHealth, 1);
    // The cells are rounded up. At 1 of 70, (35 + 69) / 70 gives 1 cell; at 70 of 70 it gives 35;
    // at 0 it gives 0. Health above the maximum is held to 35 cells.
    const int cells = std::min(BAR_CELLS, (left * BAR_CELLS + whole - 1) / whole);
    return " BOSS " + std::string(static_cast<std::size_t>(cells), '#') +
           std::string(static_cast<std::size_t>(BAR_CELLS - cells), '-') + " " + std::to_string(left) + "/" +
           std::to_string(maxHealth) + " ";
}

int BossHealth::draw()
{
    const ObjectList bosses = WorldManager::getInstance().objectsOfType(BOSS_TYPE);
    if (bosses.isEmpty())
        return 0;
    ObjectListIterator it(&bosses);
    const auto* boss = static_cast<const Enemy*>(it.currentObject());
    const std::string text = line(boss->getHealth(), boss->getMaxHealth());
    const Vector where = viewToWorld(getPosition());
    DisplayManager& display = DisplayManager::getInstance();
    display.drawString(where, text, Justification::Center, getColor());
    const auto length = static_cast<float>(text.size());
    // The text is centred on where, so the outline starts half its length to the left.
    display.drawOutline(Box(Vector(where.getX() - length / 2, where.getY()), length, 1), getColor());
    return 0;
}
