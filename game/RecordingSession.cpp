#include "RecordingSession.h"

#include "DemoCaption.h"
#include "InputManager.h"

RecordingSession::RecordingSession() : replay(reader) {}

int RecordingSession::open(const CommandLine& command, std::FILE* errors)
{
    action = command.getAction();
    file = command.getFile();
    if (action == CommandLine::Action::Record && writer.open(file) != 0)
    {
        std::fprintf(errors, "vesperine: %s: cannot be written\n", file.c_str());
        return 2;
    }
    if ((action == CommandLine::Action::Replay || action == CommandLine::Action::Demo) && reader.open(file) != 0)
    {
        std::fprintf(errors, "vesperine: %s: %s\n", file.c_str(), reader.getFault().c_str());
        return 2;
    }
    return 0;
}

void RecordingSession::attach(std::FILE* out)
{
    InputManager& input = InputManager::getInstance();
    if (writer.isOpen())
        input.setRecorder(&writer);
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
    input.setRecorder(nullptr);
    input.setSource(nullptr);
    if (action == CommandLine::Action::Record && writer.close() != 0)
    {
        std::fprintf(errors, "vesperine: %s: the recording could not be written whole\n", file.c_str());
        return 1;
    }
    return 0;
}
