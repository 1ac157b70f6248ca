#include "LogManager.h"

#include "systemFiles.h"

#include <cstdarg>
#include <string>

namespace vp
{

namespace
{
constexpr const char* LOG_FILE_NAME = "vesperine.log";

// Opens as fopen's "w+" does (read and write, created with the usual permissions, emptied), except
// that anything in the log's place other than a plain file is refused
std::FILE* openLogFile(std::string& fault)
{
    return createLogFile(LOG_FILE_NAME, fault);
}
} // namespace

LogManager& LogManager::getInstance()
{
    static LogManager instance;
    return instance;
}

int LogManager::startUp()
{
    if (file != nullptr)
        std::fclose(file);
    fault.clear();
    file = openLogFile(fault);
    return file != nullptr ? 0 : -1;
}

void LogManager::shutDown()
{
    if (file == nullptr)
        return;
    std::fclose(file);
    file = nullptr;
}

void LogManager::setFlush(bool do_flush)
{
    if (do_flush && file != nullptr)
        std::fflush(file);
}

int LogManager::writeLog(const char* format, ...)
{
    if (file == nullptr)
        return 1;
    // One formatted write of the format with its newline appended
    const std::string line = std::string(format) + "\n";
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::vfprintf(file, line.c_str(), args);
#pragma GCC diagnostic pop
    va_end(args);
    return written < 0 ? 1 : 0;
}

} // namespace vp
