/*
 * Loads the game's resource table from the project's folder into the shared resource manager for
 * tests, once per process unless a test asks for a reload. SetUp first runs the world fixture's
 * own setup, then skips loading when a "player" sprite is already present. reloadGameResources
 * removes every copy of each label before loading the table again.
 */
#include "GameFixture.h"

#include "GameSetup.h"
#include "GameStart.h"
#include "ResourceManager.h"
#include "resourceTable.h"
#include "sourceFolder.h"

#include <cstdlib>
#include <filesystem>

namespace
{
// The table's files from the project's folder, which its file names are relative to
void loadFromProjectFolder()
{
    // The working folder changes only around the load and is then put back, so the table's
    // relative file names resolve while the test keeps its own folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(sourceFolder());
    loadResources();
    std::filesystem::current_path(previous);
}
} // namespace

void GameFixture::SetUp()
{
    WorldFixture::SetUp();
    // A loaded "player" sprite is taken as the sign that the table is in place, so later tests
    // skip reading the files.
    if (ResourceManager::getInstance().getSprite("player") != nullptr)
        return;
    loadFromProjectFolder();
}

void GameFixture::reloadGameResources()
{
    ResourceManager& resources = ResourceManager::getInstance();
    for (const ResourceRow& row : RESOURCE_TABLE)
    {
        switch (row.kind)
        {
        case ResourceKind::Sprite:
            // The unload repeats until it stops returning 0, so a label loaded twice is removed as
            // many times as it is there.
            while (resources.unloadSprite(row.label) == 0)
                ;
            break;
        case ResourceKind::Sound:
            while (resources.unloadSound(row.label) == 0)
                ;
            break;
        case ResourceKind::Music:
            while (resources.unloadMusic(row.label) == 0)
                ;
            break;
        }
    }
    loadFromProjectFolder();
}

void GameFixture::newStartScreen()
{
    // Seed 1 gives the sequence rand yields when never seeded, so every start screen made here
    // draws the same numbers.
    std::srand(1);
    new GameStart;
}
