#include "TempFolder.h"

#include "sourceFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vp-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot create a temporary folder";
    folder = pattern;
    previous = fs::current_path().string();
    fs::current_path(folder);
}

TempFolder::~TempFolder()
{
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void TempFolder::write(const std::string& name, const std::string& contents) const
{
    const fs::path target = fs::path(folder) / name;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << contents;
}

std::string TempFolder::read(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void TempFolder::provideFont() const
{
    std::error_code ignored;
    fs::create_symlink(fs::path(sourceFolder()) / "vp-font.ttf", fs::path(folder) / "vp-font.ttf", ignored);
}
