/*
 * Gives a test a private temporary folder as its working folder: the constructor makes it and
 * changes into it, and the destructor changes back and deletes it. write and provideFont place
 * files by the folder's full path. read opens names relative to whatever the working folder is
 * then.
 */
#include "TempFolder.h"

#include "sourceFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // A new folder of a random name, made by this test alone (create_directory fails on one
    // that is there already)
    std::random_device seed;
    std::mt19937 draw(seed());
    const char* const letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    bool made = false;
    // Up to 100 names are tried; 62 choices in each of 6 places make clashes rare.
    for (int attempt = 0; attempt < 100 && !made; ++attempt)
    {
        std::string name = "vp-test-";
        for (int i = 0; i < 6; ++i)
            name += letters[std::uniform_int_distribution<int>(0, 61)(draw)];
        folder = (fs::temp_directory_path() / name).string();
        std::error_code failed;
        made = fs::create_directory(folder, failed) && !failed;
    }
    // A failure here is not fatal: the test is marked failed and goes on.
    if (!made)
        ADD_FAILURE() << "cannot create a temporary folder";
    // The earlier folder is saved before the change, so the destructor can go back to it.
    previous = fs::current_path().string();
    fs::current_path(folder);
}

TempFolder::~TempFolder()
{
    // Going back first means the folder is no longer the working folder when it is removed.
    fs::current_path(previous);
    std::error_code ignored;
    // Errors are discarded, so removal never throws from the destructor.
    fs::remove_all(folder, ignored);
}

void TempFolder::write(const std::string& name, const std::string& contents) const
{
    const fs::path target = fs::path(folder) / name;
    // Subfolders in the name, such as a/b.txt, are created first.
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
    std::error_code failed;
    // The error is caught in failed rather than thrown, so that the copy can still be tried.
    fs::create_symlink(fs::path(sourceFolder()) / "vp-font.ttf", fs::path(folder) / "vp-font.ttf", failed);
    // Where links need privileges (Windows), a copy
    if (failed)
        fs::copy_file(fs::path(sourceFolder()) / "vp-font.ttf", fs::path(folder) / "vp-font.ttf", failed);
}
