#pragma once

#include <string>

/// Makes a fresh temporary folder the working folder for its lifetime, then restores the
/// previous one and removes the folder with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return folder; }
    /// Writes a file in the folder (relative names land inside it).
    void write(const std::string& name, const std::string& contents) const;
    /// The whole contents of a file, or an empty string when it cannot be read.
    static std::string read(const std::string& name);
    /// Links the project's font into the folder, for tests that draw text.
    void provideFont() const;

private:
    std::string folder;
    std::string previous;
};
