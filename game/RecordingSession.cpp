/*
 * Carries the command line's recording or replay through three calls that main makes in order:
 * open before the window, attach once the world is built, and close after the loop. The action and
 * file that open keeps steer the other two calls.
 */
#include "RecordingSession.h"

#include "DemoCaption.h"
#include "InputManager.h"
#include "dataFingerprint.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

constexpr const char* LOG_FILE = "vesperine.log";

// Whether the path names the game's log in the working folder, by another spelling too
bool isTheLog(const std::string& path)
{
    const fs::path named(path);
    if (named.filename() != LOG_FILE)
        return false;
    // A bare name has no parent folder, so it is read as the working folder.
    const fs::path folder = named.parent_path().empty() ? fs::path(".") : named.parent_path();
    std::error_code failed;
    // canonical needs the folder to exist; when it fails, the answer is false and the name is not
    // taken for the log.
    const fs::path resolved = fs::canonical(folder, failed);
    if (failed)
        return false;
    const fs::path here = fs::canonical(".", failed);
    // The resolved folders are compared, so "./vesperine.log" or a path through the working
    // folder's absolute name also counts, but the file name itself must match exactly.
    return !failed && resolved == here;
}
} // namespace

// The replay is built over the reader and the window, which are declared before it and so are
// already constructed.
RecordingSession::RecordingSession() : replay(reader, window) {}

int RecordingSession::open(const CommandLine& command, std::FILE* errors)
{
    action = command.getAction();
    file = command.getFile();
    if (action == CommandLine::Action::Record)
    {
        if (isTheLog(file))
        {
            std::fprintf(errors, "vesperine: %s: is the game's log; give the recording another name\n", file.c_str());
            return 2;
        }
        fingerprint = dataFingerprint();
        writer.setOrigin(CommandLine::versionLine(), fingerprint);
        if (writer.open(file) != 0)
        {
            // The extra hint appears only when the writer's fault text matches this literal
            // exactly.
            const bool taken = writer.getFault() == "already exists";
            std::fprintf(errors, "vesperine: %s: %s%s\n", file.c_str(), writer.getFault().c_str(),
                         taken ? "; give the recording another name, or remove the file first" : "");
            return 2;
        }
    }
    // Record and Play both return 0 here; only Replay and Demo read a file.
    if (action != CommandLine::Action::Replay && action != CommandLine::Action::Demo)
        return 0;
    if (reader.open(file) != 0)
    {
        std::fprintf(errors, "vesperine: %s: %s\n", file.c_str(), reader.getFault().c_str());
        return 2;
    }
    if (reader.isCutShort())
        std::fprintf(errors, "vesperine: %s: was cut short after %d steps; it plays up to there\n", file.c_str(),
                     reader.getStepCount());
    // A recording made with other data than this game's may go another way: it says so, naming
    // what made it
    fingerprint = dataFingerprint();
    // A recording that has no fingerprint draws no warning.
    if (!reader.getDataFingerprint().empty() && reader.getDataFingerprint() != fingerprint)
        std::fprintf(errors,
                     "vesperine: %s: was made by %s with other data than this game's; the replay may go another way\n",
                     file.c_str(), reader.getProgram().c_str());
    return 0;
}

void RecordingSession::attach(std::FILE* out, std::FILE* errors)
{
    InputManager& input = InputManager::getInstance();
    // Only the Record path of open opens the writer.
    if (writer.isOpen())
    {
        // The callback keeps this and errors, so the session must outlive the recording;
        // failureTold stops close from naming the fault again.
        writer.setOnFailure(
            [this, errors](const std::string& fault)
            {
                std::fprintf(errors, "vesperine: %s: %s; the game goes on, recording no more\n", file.c_str(),
                             fault.c_str());
                // It is flushed at once, so the message shows while the game keeps running.
                std::fflush(errors);
                failureTold = true;
            });
        input.setRecorder(&writer);
    }
    if (action != CommandLine::Action::Replay && action != CommandLine::Action::Demo)
        return;
    // Q still quits while the recording plays; every other live key and the mouse wait for its end
    replay.letThrough({Key::Q});
    replay.setOnEnd([out](int steps) { std::fprintf(out, "vesperine: replay ended after %d steps\n", steps); });
    input.setSource(&replay);
    // The demo says what it does as it goes; a replay of one's own game stays as it was played
    if (action == CommandLine::Action::Demo)
        new DemoCaption;
}

int RecordingSession::close(std::FILE* errors)
{
    InputManager& input = InputManager::getInstance();
    // Both are cleared before the writer closes, so the input manager keeps no pointer into this
    // session.
    input.setRecorder(nullptr);
    input.setSource(nullptr);
    if (action == CommandLine::Action::Record && writer.close() != 0)
    {
        if (!failureTold)
            std::fprintf(errors, "vesperine: %s: the recording could not be written whole\n", file.c_str());
        return 1;
    }
    return 0;
}

void RecordingSession::finishInHaste()
{
    writer.finishInHaste();
}
