#include "Frame.h"

#include "DisplayManager.h"

#include <utility>

Frame::Frame(int initWidth, int initHeight, std::string initText)
    : width(initWidth), height(initHeight), text(std::move(initText))
{
}

void Frame::setText(std::string newText)
{
    text = std::move(newText);
}

int Frame::draw(Vector position, Color color) const
{
    if (text.empty())
        return -1;

    const int xOffset = width / 2;
    const int yOffset = height / 2;
    DisplayManager& display = DisplayManager::getInstance();
    // Only the cells that may show in the window are drawn: a picture far larger than the window
    // costs what the window shows of it
    const DisplayManager::CellSpan columns =
        display.columnsInWindow(position.getX() + static_cast<float>(-xOffset), width);
    const DisplayManager::CellSpan rows = display.rowsInWindow(position.getY() + static_cast<float>(-yOffset), height);
    for (int y = rows.begin; y < rows.end; ++y)
    {
        for (int x = columns.begin; x < columns.end; ++x)
        {
            // A frame shorter than width x height draws only the characters it has
            const long long index = static_cast<long long>(y) * width + x;
            if (index >= static_cast<long long>(text.size()))
                return 0;
            const Vector cell(position.getX() + static_cast<float>(x - xOffset),
                              position.getY() + static_cast<float>(y - yOffset));
            display.drawCharacter(cell, text[static_cast<std::size_t>(index)], color);
        }
    }
    return 0;
}
