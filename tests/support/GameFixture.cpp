#include "GameFixture.h"

#include "GameSetup.h"
#include "ResourceManager.h"

#include <filesystem>

void GameFixture::SetUp()
{
    WorldFixture::SetUp();
    if (ResourceManager::getInstance().getSprite("player") != nullptr)
        return;
    // The resource table names files relative to the game's folder
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VP_SOURCE_DIR);
    loadResources();
    std::filesystem::current_path(previous);
}
