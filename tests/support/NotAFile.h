#pragma once

#include <string>
#include <utility>

/// What a player's machine may hold at a data file's name instead of the file.
enum class NotAFile : int
{
    Folder = 0,
    NamedPipe,
    Socket,
    LinkToANamedPipe,
    LinkToAnEndlessDevice,
    LinkToAFolder,
};

/// Each of them, with words for a test's trace.
inline constexpr std::pair<NotAFile, const char*> NOT_FILES[] = {
    {NotAFile::Folder, "a folder"},
    {NotAFile::NamedPipe, "a named pipe"},
    {NotAFile::Socket, "a socket"},
    {NotAFile::LinkToANamedPipe, "a link to a named pipe"},
    {NotAFile::LinkToAnEndlessDevice, "a link to /dev/zero"},
    {NotAFile::LinkToAFolder, "a link to a folder"},
};

/// Puts one at the name (in the working folder), beside a target of its own for the links. A
/// failure is a fatal test failure.
void makeNotAFile(NotAFile kind, const std::string& name);
