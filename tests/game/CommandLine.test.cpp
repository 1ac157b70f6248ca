/*
 * Tests for CommandLine, which turns the argument list into an action, a file, a scale and a
 * problem text, and whose answer() writes to two given streams and returns a status. commandOf
 * prepends the program name so that each case lists only the options. answerOf captures both
 * streams through temporary files. The cases fix the grammar: at most one action option, each with
 * its file if it needs one, plus an optional --scale on either side of it. Anything else becomes
 * Misuse with status 2.
 */
#include "CommandLine.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
CommandLine commandOf(std::vector<const char*> arguments)
{
    // The program name takes the place of argv[0], which the parser presumably skips, so an empty
    // list means no options at all.
    arguments.insert(arguments.begin(), "vesperine");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// What answer() printed on each stream, and the status it gave
struct Answer
{
    int status = 0;
    std::string out;
    std::string errors;
};

std::string contentsOf(std::FILE* file)
{
    std::string text;
    // The stream is rewound because answer() leaves the position after its last write, so the
    // captured text starts at its first byte. std::fclose also discards the temporary file.
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

Answer answerOf(const CommandLine& command)
{
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    Answer answer;
    // The statuses seen in these tests are -1 for Play, with nothing printed, 0 for help and
    // version, and 2 for misuse.
    answer.status = command.answer(out, errors);
    answer.out = contentsOf(out);
    answer.errors = contentsOf(errors);
    return answer;
}
} // namespace

TEST(CommandLine, NoArgumentsPlaysAsAlways)
{
    const CommandLine command = commandOf({});
    EXPECT_EQ(command.getAction(), CommandLine::Action::Play);
    EXPECT_FALSE(command.endsAtOnce());
    EXPECT_EQ(command.getFile(), "");
    const Answer answer = answerOf(command);
    EXPECT_EQ(answer.status, -1);
    EXPECT_EQ(answer.out + answer.errors, "");
}

TEST(CommandLine, RecordReplayAndDemoNameTheirFile)
{
    const struct
    {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        const char* file;
    } cases[] = {
        {{"--record", "game.vpr"}, CommandLine::Action::Record, "game.vpr"},
        {{"--replay", "/tmp/a b.vpr"}, CommandLine::Action::Replay, "/tmp/a b.vpr"},
        {{"--replay", "--demo"}, CommandLine::Action::Replay, "--demo"},
        {{"--demo"}, CommandLine::Action::Demo, "demo/won-game.vpr"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        const CommandLine command = commandOf(c.arguments);
        EXPECT_EQ(command.getAction(), c.action);
        EXPECT_EQ(command.getFile(), c.file);
        EXPECT_FALSE(command.endsAtOnce());
        EXPECT_EQ(command.getProblem(), "");
    }
}

// --scale and a whole number from 1 to 4 stand before or after the other option; without it the
// scale is 1
TEST(CommandLine, ScaleTakesAWholeNumberBeforeOrAfterTheOtherOption)
{
    const struct
    {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        int scale;
        const char* file;
    } cases[] = {
        {{}, CommandLine::Action::Play, 1, ""},
        {{"--demo"}, CommandLine::Action::Demo, 1, "demo/won-game.vpr"},
        {{"--scale", "2"}, CommandLine::Action::Play, 2, ""},
        {{"--scale", "1"}, CommandLine::Action::Play, 1, ""},
        {{"--scale", "4", "--demo"}, CommandLine::Action::Demo, 4, "demo/won-game.vpr"},
        {{"--demo", "--scale", "3"}, CommandLine::Action::Demo, 3, "demo/won-game.vpr"},
        {{"--scale", "2", "--record", "game.vpr"}, CommandLine::Action::Record, 2, "game.vpr"},
        {{"--replay", "game.vpr", "--scale", "2"}, CommandLine::Action::Replay, 2, "game.vpr"},
        {{"--replay", "--scale", "--scale", "2"}, CommandLine::Action::Replay, 2, "--scale"},
        {{"--scale", "2", "--help"}, CommandLine::Action::Help, 2, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CommandLine command = commandOf(c.arguments);
        EXPECT_EQ(command.getAction(), c.action);
        EXPECT_EQ(command.getScale(), c.scale);
        EXPECT_EQ(command.getFile(), c.file);
        EXPECT_EQ(command.getProblem(), "");
    }
}

TEST(CommandLine, HelpPrintsTheUsageWithTheControlsAndEveryOption)
{
    for (const char* option : {"--help", "-h"})
    {
        SCOPED_TRACE(option);
        const CommandLine command = commandOf({option});
        EXPECT_EQ(command.getAction(), CommandLine::Action::Help);
        EXPECT_TRUE(command.endsAtOnce());
        const Answer answer = answerOf(command);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.errors, "");
        EXPECT_EQ(answer.out, CommandLine::usage());
    }
    const std::string usage = CommandLine::usage();
    // The usage text must name every option with its argument and the in-game keys.
    for (const char* word : {"--scale N", "--record FILE", "--replay FILE", "--demo", "--help", "--version", "W A S D",
                             "Q quit", "Esc or P pause", "F11 full screen"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

TEST(CommandLine, VersionPrintsTheProjectsVersion)
{
    const CommandLine command = commandOf({"--version"});
    EXPECT_EQ(command.getAction(), CommandLine::Action::Version);
    const Answer answer = answerOf(command);
    EXPECT_EQ(answer.status, 0);
    // The version is printed on standard output with the program name and a newline, and nothing
    // goes to standard error.
    EXPECT_EQ(answer.out, "vesperine 1.1.0\n");
    EXPECT_EQ(answer.errors, "");
}

TEST(CommandLine, AnythingElseGivesTheProblemAndTheUsageOnStandardErrorAndStatusTwo)
{
    const struct
    {
        std::vector<const char*> arguments;
        const char* problem;
    } cases[] = {
        {{"play"}, "unknown argument \"play\""},
        {{"-"}, "unknown argument \"-\""},
        {{""}, "unknown argument \"\""},
        {{"--Record", "f"}, "unknown argument \"--Record\""},
        {{"--record"}, "--record needs a file"},
        {{"--replay", ""}, "--replay needs a file"},
        {{"--record", "a", "b"}, "unexpected argument \"b\""},
        {{"--demo", "x"}, "unexpected argument \"x\""},
        {{"--version", "--help"}, "unexpected argument \"--help\""},
        {{"--help", "--help"}, "unexpected argument \"--help\""},
        {{"--scale"}, "--scale needs a whole number from 1 to 4"},
        {{"--demo", "--scale"}, "--scale needs a whole number from 1 to 4"},
        {{"--scale", "0"}, "--scale needs a whole number from 1 to 4, not \"0\""},
        {{"--scale", "x"}, "--scale needs a whole number from 1 to 4, not \"x\""},
        {{"--scale", "5"}, "--scale needs a whole number from 1 to 4, not \"5\""},
        {{"--scale", "-1"}, "--scale needs a whole number from 1 to 4, not \"-1\""},
        {{"--scale", "2.0"}, "--scale needs a whole number from 1 to 4, not \"2.0\""},
        {{"--scale", " 2"}, "--scale needs a whole number from 1 to 4, not \" 2\""},
        {{"--scale", ""}, "--scale needs a whole number from 1 to 4, not \"\""},
        {{"--scale", "99999999999"}, "--scale needs a whole number from 1 to 4, not \"99999999999\""},
        {{"--scale", "--demo"}, "--scale needs a whole number from 1 to 4, not \"--demo\""},
        {{"--scale", "2", "--scale", "2"}, "--scale is given twice"},
        {{"--scale", "2", "--demo", "--scale", "3"}, "unexpected argument \"--scale\""},
        {{"--demo", "--scale", "2", "x"}, "unexpected argument \"x\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.problem);
        const CommandLine command = commandOf(c.arguments);
        EXPECT_EQ(command.getAction(), CommandLine::Action::Misuse);
        EXPECT_TRUE(command.endsAtOnce());
        EXPECT_EQ(command.getProblem(), c.problem);
        const Answer answer = answerOf(command);
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, "");
        // The error output is the program name, the problem and a newline, followed by the full
        // usage text.
        EXPECT_EQ(answer.errors, std::string("vesperine: ") + c.problem + "\n" + CommandLine::usage());
    }
}
