#include "reportMissingData.h"

#include "ResourceManager.h"
#include "resourceTable.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
const char* const FONT_FILE = "vp-font.ttf";
const char* const HOW_TO_RUN =
    "start the game from its own folder (the one holding sprites/, sounds/ and vp-font.ttf), "
    "or with the installed launcher \"vesperine\"";

bool isFolder(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// A file counts when the engine can read it: a dangling link or a folder of that name does not
bool isReadableFile(const fs::path& path)
{
    return ResourceManager::fileProblem(path.string()) == LoadProblem::None;
}

void reportOne(std::FILE* out, const std::string& folder, const std::string& missing)
{
    std::fprintf(out, "vesperine: %s is missing in %s; %s\n", missing.c_str(), folder.c_str(), HOW_TO_RUN);
}
} // namespace

int reportMissingData(std::FILE* out)
{
    std::error_code failed;
    const fs::path here = fs::current_path(failed);
    // In UTF-8 on every system (a player's folder may be named "Zoë")
    const std::string folder = failed ? std::string(".") : here.u8string();
    int lines = 0;

    // A whole data folder gone is one line; inside a folder that is there, each missing file is one
    for (const char* dataFolder : {"sprites", "sounds"})
    {
        if (!isFolder(dataFolder))
        {
            reportOne(out, folder, std::string("the folder ") + dataFolder + "/");
            ++lines;
            continue;
        }
        for (const ResourceRow& row : RESOURCE_TABLE)
        {
            const fs::path file(row.file);
            if (file.parent_path() == dataFolder && !isReadableFile(file))
            {
                reportOne(out, folder, std::string("the file ") + row.file);
                ++lines;
            }
        }
    }
    if (!isReadableFile(FONT_FILE))
    {
        reportOne(out, folder, std::string("the font file ") + FONT_FILE);
        ++lines;
    }
    std::fflush(out);
    return lines;
}
