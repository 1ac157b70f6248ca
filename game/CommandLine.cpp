#include "CommandLine.h"

#include <cstring>

#ifndef VP_VERSION
#error "VP_VERSION must name the program's version (the build passes the project's)"
#endif

CommandLine::CommandLine(int argc, const char* const* argv)
{
    // Exactly one option, and a file after the two that take one
    const char* option = argc > 1 ? argv[1] : nullptr;
    const auto is = [option](const char* name) { return option != nullptr && std::strcmp(option, name) == 0; };
    const bool takesFile = is("--record") || is("--replay");
    const int expected = option == nullptr ? 1 : (takesFile ? 3 : 2);
    if (option == nullptr)
        action = Action::Play;
    else if (is("--help") || is("-h"))
        action = Action::Help;
    else if (is("--version"))
        action = Action::Version;
    else if (is("--demo"))
        action = Action::Demo;
    else if (takesFile)
        action = is("--record") ? Action::Record : Action::Replay;
    else
    {
        action = Action::Misuse;
        problem = std::string("unknown argument \"") + option + "\"";
        return;
    }

    if (takesFile && (argc < 3 || argv[2][0] == '\0'))
    {
        problem = std::string(option) + " needs a file";
        action = Action::Misuse;
    }
    else if (argc > expected)
    {
        problem = std::string("unexpected argument \"") + argv[expected] + "\"";
        action = Action::Misuse;
    }
    else if (takesFile)
        file = argv[2];
    else if (action == Action::Demo)
        file = DEMO_FILE;
}

bool CommandLine::endsAtOnce() const
{
    return action == Action::Help || action == Action::Version || action == Action::Misuse;
}

int CommandLine::answer(std::FILE* out, std::FILE* errors) const
{
    switch (action)
    {
    case Action::Help:
        std::fputs(usage().c_str(), out);
        return 0;
    case Action::Version:
        std::fprintf(out, "%s\n", versionLine().c_str());
        return 0;
    case Action::Misuse:
        std::fprintf(errors, "vesperine: %s\n%s", problem.c_str(), usage().c_str());
        return 2;
    default:
        return -1;
    }
}

std::string CommandLine::usage()
{
    return "usage: vesperine [--record FILE | --replay FILE | --demo | --help | --version]\n"
           "  (none)          play\n"
           "  --record FILE   play, and write each step's keys and mouse to FILE (a new file)\n"
           "  --replay FILE   play FILE back in the window; Q quits; the keyboard and mouse\n"
           "                  take over when it ends\n"
           "  --demo          play back the recording of a won game that comes with the game\n"
           "  --help          show this and end\n"
           "  --version       show the version and end\n"
           "controls: P play, I instructions, B back, Q quit (hold it in the dungeon);\n"
           "  W A S D walk, left button sword, right button spell at the + marker;\n"
           "  Esc or P pause and go on\n";
}

std::string CommandLine::versionLine()
{
    return std::string("vesperine ") + VP_VERSION;
}
