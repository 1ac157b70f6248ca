/*
 * Builds the display-changing event, typed VIEW_EVENT; the taken tag strings are moved into place,
 * not copied again.
 */
#include "EventView.h"

#include "eventTypes.h"

#include <utility>

EventView::EventView(std::string initTag, int initValue, bool initDelta)
    : tag(std::move(initTag)), value(initValue), delta(initDelta)
{
    setType(VIEW_EVENT);
}

void EventView::setTag(std::string newTag)
{
    tag = std::move(newTag);
}
