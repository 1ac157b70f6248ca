#pragma once

/// \file
/// What went wrong loading a resource, as ResourceManager::getLoadProblems() and its callback tell it.

#include "LoadProblem.h"

#include <string>

/// One problem met while loading a resource: what, in which file and under which label, and
/// where in a sprite file.
struct LoadReport
{
    LoadProblem problem = LoadProblem::None; ///< what went wrong
    std::string file;                        ///< the file named to the load
    std::string label;                       ///< the label it was to be registered under
    int line = 0;                            ///< the line of a sprite file it is about, from 1; 0 for the whole file
    std::string detail;                      ///< what was found there, in words

    /// One line for a person: file, line, label and what is wrong, such as
    /// `sprites/snake-spr.txt:9: "color red" is in the footer, where it has no effect (label "head")`.
    std::string describe() const;
};

/// A short name for the problem, such as "missing file" or "short row".
const char* loadProblemName(LoadProblem problem);
