#include "ViewObject.h"

#include "DisplayManager.h"
#include "EventView.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "utility.h"

#include <utility>

ViewObject::ViewObject()
{
    setSolidness(Solidness::Intangible);
    setAltitude(4);
    setType("ViewObject");
    value = 0;
    setBorder(true);
    setLocation(ViewLocation::TopCenter);
    color = Color::White;
}

int ViewObject::eventHandler(const Event* event)
{
    if (event->getType() != VIEW_EVENT)
        return -1;
    const auto* viewEvent = static_cast<const EventView*>(event);
    if (viewEvent->getTag() == caption)
        value = viewEvent->getDelta() ? value + viewEvent->getValue() : viewEvent->getValue();
    return 0;
}

int ViewObject::draw()
{
    std::string text = " " + caption + " " + std::to_string(value);
    if (border)
        text += " ";

    const Vector pos = viewToWorld(getPosition());
    DisplayManager& display = DisplayManager::getInstance();
    const float n = static_cast<float>(text.size());
    const Box frame(Vector(pos.getX() - n * 0.5f, pos.getY()), n, 1.0f);
    // The whole inside of the frame is blanked first: the characters' own blanks leave slivers at
    // its edges, where the smoothed edges of what lies under the display would show
    if (border)
        display.drawFilledBox(frame, Color::Black);
    display.drawString(pos, text, Justification::Center, color);
    if (border)
        display.drawOutline(frame, color);
    return 0;
}

void ViewObject::setLocation(ViewLocation newLocation)
{
    const Box view = WorldManager::getInstance().getView();
    const float h = view.getHorizontal();
    const float v = view.getVertical();

    // Columns at a sixth, half and five sixths of the view; the top row drops to 0 without a border
    float x = 0.0f;
    float y = 0.0f;
    switch (newLocation)
    {
    case ViewLocation::TopLeft:
    case ViewLocation::TopCenter:
    case ViewLocation::TopRight:
        y = border ? 1.0f : 0.0f;
        break;
    case ViewLocation::CenterLeft:
    case ViewLocation::CenterCenter:
    case ViewLocation::CenterRight:
        y = v / 2.0f;
        break;
    case ViewLocation::BottomLeft:
    case ViewLocation::BottomCenter:
    case ViewLocation::BottomRight:
        // Without a border the bottom row would fall below the screen; it stays on the last row
        y = v - 1.0f;
        break;
    }
    switch (newLocation)
    {
    case ViewLocation::TopLeft:
    case ViewLocation::CenterLeft:
    case ViewLocation::BottomLeft:
        x = h * 1.0f / 6.0f;
        break;
    case ViewLocation::TopCenter:
    case ViewLocation::CenterCenter:
    case ViewLocation::BottomCenter:
        x = h * 3.0f / 6.0f;
        break;
    case ViewLocation::TopRight:
    case ViewLocation::CenterRight:
    case ViewLocation::BottomRight:
        x = h * 5.0f / 6.0f;
        break;
    }
    setPosition(Vector(x, y));
    location = newLocation;
}

void ViewObject::setBorder(bool newBorder)
{
    if (border == newBorder)
        return;
    border = newBorder;
    setLocation(getLocation());
}

void ViewObject::setCaption(std::string newCaption)
{
    caption = std::move(newCaption);
}
