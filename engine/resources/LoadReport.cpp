/*
 * Formats one load report as a line of text, and gives each problem kind a fixed short name.
 */
#include "LoadReport.h"

std::string LoadReport::describe() const
{
    std::string text = file;
    if (line > 0)
        text += ":" + std::to_string(line);
    text += ": ";
    // The detail is used when there is one; the problem's short name is used only when the detail
    // is empty.
    text += detail.empty() ? loadProblemName(problem) : detail;
    text += " (label \"" + label + "\")";
    return text;
}

const char* loadProblemName(LoadProblem problem)
{
    switch (problem)
    {
    case LoadProblem::None:
        return "no problem";
    case LoadProblem::MissingFile:
        return "missing file";
    case LoadProblem::NotRegularFile:
        return "not a regular file";
    case LoadProblem::Unreadable:
        return "unreadable file";
    case LoadProblem::MissingSection:
        return "missing section";
    case LoadProblem::BadHeader:
        return "bad header";
    case LoadProblem::KeyInWrongSection:
        return "key in the wrong section";
    case LoadProblem::UnknownColor:
        return "unknown colour";
    case LoadProblem::ShortRow:
        return "short row";
    case LoadProblem::LongRow:
        return "long row";
    case LoadProblem::RowCount:
        return "wrong number of rows";
    case LoadProblem::TableFull:
        return "table full";
    case LoadProblem::NotAudio:
        return "not audio";
    case LoadProblem::EmptyLabel:
        return "empty label";
    }
    // This is reached only for a value outside the enumerators, such as
    // static_cast<LoadProblem>(99).
    return "unknown problem";
}
