#pragma once

#include <cstdio>
#include <string>

/// What the program was asked to do by its arguments: play (none), record or replay the input,
/// show the demo, or answer at once with the usage or the version.
class CommandLine
{
public:
    enum class Action : int
    {
        Play = 0,
        Record,
        Replay,
        Demo,
        Help,
        Version,
        Misuse,
    };

    /// The largest number --scale takes.
    static constexpr int LARGEST_SCALE = 4;
    /// The shipped demo's recording, relative to the working folder.
    static constexpr const char* DEMO_FILE = "demo/won-game.vpr";

    /// Reads the arguments as main receives them (argv[0] is the program's name).
    CommandLine(int argc, const char* const* argv);

    Action getAction() const { return action; }
    /// The recording to write or read: the argument of --record or --replay, the demo's for --demo.
    const std::string& getFile() const { return file; }
    /// How many times larger the window shows the game: the number after --scale, else 1.
    int getScale() const { return scale; }
    /// What was wrong with the arguments, for Misuse; empty otherwise.
    const std::string& getProblem() const { return problem; }
    /// Whether the program answers and ends without opening its window (Help, Version, Misuse).
    bool endsAtOnce() const;
    /// For Help, Version and Misuse, prints the answer (the usage on `errors` for Misuse, after the
    /// problem) and gives the exit status: 0, or 2 for Misuse. -1 for the other actions (nothing printed).
    int answer(std::FILE* out, std::FILE* errors) const;

    /// The short usage: the arguments and the controls.
    static std::string usage();
    /// "vesperine" and the version.
    static std::string versionLine();

private:
    bool readScale(int argc, const char* const* argv, int& next);

    Action action = Action::Play;
    int scale = 1;
    bool scaleGiven = false;
    std::string file;
    std::string problem;
};
