// Compiled by a test with the project's warnings as errors: every kind of call the log takes
#include "LogManager.h"

void writeLogCalls()
{
    vp::LogManager& log = vp::LogManager::getInstance();
    // An empty format writes an empty line
    log.writeLog("");
    log.writeLog("In loop");
    log.writeLog("value %d", 3);
}
