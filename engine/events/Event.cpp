/*
 * Holds the kind name; getType hands back a copy, not a reference.
 */
#include "Event.h"

#include <utility>

std::string Event::getType() const
{
    return type;
}

void Event::setType(std::string newType)
{
    type = std::move(newType);
}
