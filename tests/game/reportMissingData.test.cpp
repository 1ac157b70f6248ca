/*
 * Checks reportMissingData by building a working folder inside a fresh TempFolder for each case,
 * then running the check against a temporary file and splitting what it wrote into lines. In that
 * folder, the sprites, sounds and font entries are each linked in from the source folder, left
 * absent, made dangling links, filled partly, or replaced by a plain file. The table test checks
 * the start and fixed wording of each line, and requires the return value to equal the number of
 * lines. The second test leaves sprites empty and expects one line for each sprite row of
 * RESOURCE_TABLE, in table order.
 */
#include "reportMissingData.h"

#include "TempFolder.h"
#include "resourceTable.h"
#include "sourceFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The folder whose entries are linked in; it is computed once, before any test runs.
const fs::path SOURCE(sourceFolder());

// How the working folder is laid out before the check
enum class Layout : int
{
    Linked,       // the project's folder or file, linked in
    Absent,       // nothing of that name
    Dangling,     // a link to nothing
    Partial,      // a real folder holding links to all of the project's files but the named ones
    FileNotFolder // a plain file where a folder belongs
};

struct Case
{
    const char* name;
    Layout sprites;
    Layout sounds;
    Layout font;
    // Holds full relative paths such as "sounds/boss-magic-3.flac", so one list serves both
    // Partial folders of a case.
    std::vector<std::string> leftOut; // for Partial folders: the table's files left out
    std::vector<std::string> missing; // what the lines must name, in order
};

// Creates the entry `name` relative to the current directory; only Partial reads `leftOut`.
void lay(const std::string& name, Layout layout, const std::vector<std::string>& leftOut)
{
    switch (layout)
    {
    case Layout::Linked:
        fs::create_symlink(SOURCE / name, name);
        break;
    case Layout::Absent:
        break;
    case Layout::Dangling:
        // The target does not exist, so any check that follows the link finds nothing.
        fs::create_symlink(SOURCE / "no-such-file", name);
        break;
    case Layout::Partial:
        fs::create_directory(name);
        // Walks the project's real folder and links each file separately; with an empty `leftOut`
        // the folder is real but complete, which the "real folders holding every file" case
        // expects to pass with no lines.
        for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE / name))
        {
            const std::string file = name + "/" + entry.path().filename().string();
            // For example, name "sprites" and entry boss-spr.txt give "sprites/boss-spr.txt"; it
            // is in `leftOut`, so no link is made.
            if (std::find(leftOut.begin(), leftOut.end(), file) == leftOut.end())
                fs::create_symlink(entry.path(), file);
        }
        break;
    case Layout::FileNotFolder:
        std::FILE* plain = std::fopen(name.c_str(), "w");
        ASSERT_NE(plain, nullptr);
        std::fclose(plain);
        break;
    }
}

// Runs the check in the folder as laid out; the lines it wrote
std::vector<std::string> linesOfCheck(int& result)
{
    // The check writes to a FILE*, so an anonymous temporary file catches its output.
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    result = reportMissingData(out);
    std::string text;
    // Writing left the position at the end; without the rewind the first fgetc returns EOF and
    // every case would read as empty.
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        text += static_cast<char>(c);
    std::fclose(out);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // getline also accepts a last line with no newline, so a final newline has to be checked
    // separately.
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    return lines;
}
} // namespace

TEST(reportMissingData, NamesEachMissingPieceOnOneLineWithTheFolderAndHowToRun)
{
    const Case cases[] = {
        {"everything there", Layout::Linked, Layout::Linked, Layout::Linked, {}, {}},
        {"empty folder",
         Layout::Absent,
         Layout::Absent,
         Layout::Absent,
         {},
         {"the folder sprites/", "the folder sounds/", "the font file vp-font.ttf"}},
        {"font link to nothing", Layout::Linked, Layout::Linked, Layout::Dangling, {}, {"the font file vp-font.ttf"}},
        {"sounds is a file", Layout::Linked, Layout::FileNotFolder, Layout::Linked, {}, {"the folder sounds/"}},
        {"two sprite files and one sound gone",
         Layout::Partial,
         Layout::Partial,
         Layout::Linked,
         {"sprites/boss-spr.txt", "sprites/gamestart-spr.txt", "sounds/boss-magic-3.flac"},
         {"the file sprites/boss-spr.txt", "the file sprites/gamestart-spr.txt", "the file sounds/boss-magic-3.flac"}},
        {"real folders holding every file", Layout::Partial, Layout::Partial, Layout::Linked, {}, {}},
    };
    // Each case gets its own TempFolder, so one case's links and files never meet the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        lay("sprites", c.sprites, c.leftOut);
        lay("sounds", c.sounds, c.leftOut);
        lay("vp-font.ttf", c.font, c.leftOut);

        int result = -1;
        const std::vector<std::string> lines = linesOfCheck(result);
        // For example, the "empty folder" case writes three lines, so the check must return 3.
        EXPECT_EQ(result, static_cast<int>(lines.size()));
        ASSERT_EQ(lines.size(), c.missing.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // rfind at position 0 tests for a prefix only: the line must begin with, say,
            // "vesperine: the folder sprites/ is missing in " followed by the folder path and ";
            // ".
            EXPECT_EQ(lines[i].rfind("vesperine: " + c.missing[i] + " is missing in " + folder.path() + "; ", 0), 0U)
                << lines[i];
            EXPECT_NE(lines[i].find("from its own folder"), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find("launcher \"vesperine\""), std::string::npos) << lines[i];
        }
    }
}

TEST(reportMissingData, AnEmptySpritesFolderNamesEverySpriteFileOfTheTable)
{
    const TempFolder folder;
    fs::create_directory("sprites");
    lay("sounds", Layout::Linked, {});
    lay("vp-font.ttf", Layout::Linked, {});

    int result = -1;
    const std::vector<std::string> lines = linesOfCheck(result);
    std::vector<std::string> spriteFiles;
    for (const ResourceRow& row : RESOURCE_TABLE)
        if (row.kind == ResourceKind::Sprite)
            spriteFiles.push_back(row.file);
    // This pins the table at 27 sprite rows, so a change to the table shows up here rather than as
    // a mismatch in line count.
    ASSERT_EQ(spriteFiles.size(), 27U);
    ASSERT_EQ(lines.size(), spriteFiles.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find("the file " + spriteFiles[i] + " is missing"), std::string::npos) << lines[i];
}
