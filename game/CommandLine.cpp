/*
 * Turns main's arguments into one action, an optional scale and a file, and for the actions that
 * end at once it prints the answer. The constructor walks argv with a single index `next`, and
 * readScale may take "--scale N" either before or after the one option. Any problem sets Misuse
 * with a message and stops the walk. endsAtOnce and answer read only the stored action and
 * problem, so they need the constructor to have finished.
 */
#include "CommandLine.h"

#include <cstring>
#include <string>

#ifndef VP_VERSION
#error "VP_VERSION must name the program's version (the build passes the project's)"
#endif

CommandLine::CommandLine(int argc, const char* const* argv)
{
    // One option at most, and a file after the two that take one; --scale and its number may
    // stand before that option or after it
    int next = 1;
    if (!readScale(argc, argv, next))
        return;
    // After a leading "--scale N" the option is the argument that follows it; when no argument is
    // left, the action is Play.
    const char* option = next < argc ? argv[next] : nullptr;
    const auto is = [option](const char* name) { return option != nullptr && std::strcmp(option, name) == 0; };
    const bool takesFile = is("--record") || is("--replay");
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
        // Example: "--scale 2 --scale 3" lets the first readScale take the pair, so the option is
        // "--scale" and the message says it is given twice.
        problem =
            is("--scale") ? std::string("--scale is given twice") : std::string("unknown argument \"") + option + "\"";
        return;
    }
    if (option != nullptr)
        ++next;

    // An empty string after --record or --replay counts as no file, so "--record" alone gives
    // "--record needs a file".
    if (takesFile && (next >= argc || argv[next][0] == '\0'))
    {
        problem = std::string(option) + " needs a file";
        action = Action::Misuse;
        return;
    }
    if (takesFile)
        file = argv[next++];
    else if (action == Action::Demo)
        file = DEMO_FILE;
    // Example: "--replay run.vpr --scale 3" reaches here with next at 3 and takes the scale. This
    // is skipped when a scale was already taken, so a second --scale here falls through to the
    // unexpected-argument check.
    if (!scaleGiven && !readScale(argc, argv, next))
        return;
    if (next < argc)
    {
        problem = std::string("unexpected argument \"") + argv[next] + "\"";
        action = Action::Misuse;
        // The file is cleared so that a Misuse never carries the file of a record, replay or demo.
        file.clear();
    }
}

// Takes "--scale N" when it stands at `next`, and steps past it. False (a misuse) when N is not a
// whole number from 1 to the largest scale.
bool CommandLine::readScale(int argc, const char* const* argv, int& next)
{
    // When no --scale stands at `next`, nothing is taken and the result is true; this is not a
    // failure.
    if (next >= argc || std::strcmp(argv[next], "--scale") != 0)
        return true;
    const std::string wanted = std::string("--scale needs a whole number from 1 to ") + std::to_string(LARGEST_SCALE);
    if (next + 1 >= argc)
    {
        action = Action::Misuse;
        problem = wanted;
        return false;
    }
    const std::string number = argv[next + 1];
    // Allowing at most two digits keeps stoi from overflowing and turns away signs, spaces and
    // "1.5". Example: "3" gives 3, while "07" gives 7, which then fails the range check.
    const bool digits =
        !number.empty() && number.size() <= 2 && number.find_first_not_of("0123456789") == std::string::npos;
    const int times = digits ? std::stoi(number) : 0;
    if (times < 1 || times > LARGEST_SCALE)
    {
        action = Action::Misuse;
        problem = wanted + ", not \"" + number + "\"";
        return false;
    }
    scale = times;
    scaleGiven = true;
    // Steps past both "--scale" and its number.
    next += 2;
    return true;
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
        // The problem line carries the program's name and is followed by the full usage on the
        // error stream.
        std::fprintf(errors, "vesperine: %s\n%s", problem.c_str(), usage().c_str());
        return 2;
    // Play, Record, Replay and Demo print nothing, and -1 marks that no answer was given.
    default:
        return -1;
    }
}

std::string CommandLine::usage()
{
    return "usage: vesperine [--scale N] [--record FILE | --replay FILE | --demo | --help | --version]\n"
           "  (none)          play\n"
           "  --scale N       show everything N times larger (N from 1 to 4), each pixel a square\n"
           "  --record FILE   play, and write each step's keys and mouse to FILE (a new file)\n"
           "  --replay FILE   play FILE back in the window; Q quits; the keyboard and mouse\n"
           "                  take over when it ends\n"
           "  --demo          play back the recording of a won game that comes with the game\n"
           "  --help          show this and end\n"
           "  --version       show the version and end\n"
           "controls: P play, I instructions, B back, Q quit (hold it in the dungeon);\n"
           "  W A S D walk, left button sword, right button spell at the + marker;\n"
           "  Esc or P pause and go on; F11 full screen and back\n";
}

std::string CommandLine::versionLine()
{
    return std::string("vesperine ") + VP_VERSION;
}
