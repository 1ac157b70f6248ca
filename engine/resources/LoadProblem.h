#pragma once

/// \file
/// The kinds of problem a resource load can meet.

/// Why a resource did not load as its file meant it to. The resource manager tells the latest
/// load's problems through getLoadProblems() and a callback; it never writes them to the log.
enum class LoadProblem : int
{
    None = 0,              ///< nothing wrong
    MissingFile = 1,       ///< no file of that name (a sprite still registers, empty)
    NotRegularFile = 2,    ///< a folder, a pipe, a device or the like, never read
    Unreadable = 3,        ///< there, but it cannot be opened for reading (permissions)
    MissingSection = 4,    ///< no header or body section, or one without its end line
    BadHeader = 5,         ///< a header line that sets nothing, a size missing or past the limits
    KeyInWrongSection = 6, ///< a header key (color, slowdown, ...) outside the header, where it has no effect
    UnknownColor = 7,      ///< a colour that is neither a known name nor a number from -1 to 7
    ShortRow = 8,          ///< a frame row narrower than the width: the rest of the frame shifts left
    LongRow = 9,           ///< a frame row wider than the width: the rest of the frame shifts right
    RowCount = 10,         ///< a frame with more or fewer rows than the height
    TableFull = 11,        ///< the table of that kind of resource is full; nothing registered
    NotAudio = 12,         ///< the audio library cannot read the file as sound; nothing registered
    EmptyLabel = 13,       ///< music needs a label; nothing registered
};
