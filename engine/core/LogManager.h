#pragma once

#include "Manager.h"

#include <cstdio>
#include <string>

namespace vp
{

/// Writes the engine's text log, "vesperine.log" in the working folder, one line per call.
class LogManager : public Manager
{
public:
    /// The one log manager.
    static LogManager& getInstance();

    /// Opens (and empties) the log. 0, or -1 when the file could not be opened (see getFault).
    int startUp() override;
    /// Why the log could not be opened at the last start-up, in a few words ("is a link", "is a
    /// folder", "is not a plain file", "cannot be written (reason)"); empty when it was.
    const std::string& getFault() const { return fault; }
    /// Closes the log.
    void shutDown() override;
    /// When true, writes the buffered lines out to disk now; stores no setting.
    void setFlush(bool do_flush);
    /// Writes the formatted text and a newline. 0, or 1 when nothing could be written.
    int writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    LogManager() = default;
    std::FILE* file = nullptr;
    std::string fault;
};

} // namespace vp
