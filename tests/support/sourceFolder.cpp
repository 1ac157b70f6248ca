/*
 * Returns one string built once from the compile-time VP_SOURCE_DIR.
 */
#include "sourceFolder.h"

const std::string& sourceFolder()
{
    static const std::string folder = VP_SOURCE_DIR;
    return folder;
}
