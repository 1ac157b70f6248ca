/*
 * Tags an out-of-world event, which carries nothing beyond its type.
 */
#include "EventOut.h"

#include "eventTypes.h"

EventOut::EventOut()
{
    setType(OUT_EVENT);
}
