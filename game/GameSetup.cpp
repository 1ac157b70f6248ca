#include "GameSetup.h"

#include "DisplayManager.h"
#include "GameStart.h"
#include "InputManager.h"
#include "ResourceManager.h"
#include "resourceTable.h"
#include "windowIcon.h"

void setUpWindow(int scale)
{
    DisplayManager::getInstance().setScale(scale);
    InputManager::getInstance().setFullScreenKey(Key::F11);
}

void loadResources()
{
    // One load per row, in order. An unreadable sound or music leaves its label absent; a missing
    // sprite file still registers its label, as an empty sprite
    ResourceManager& resources = ResourceManager::getInstance();
    for (const ResourceRow& row : RESOURCE_TABLE)
    {
        switch (row.kind)
        {
        case ResourceKind::Sprite:
            resources.loadSprite(row.file, row.label);
            break;
        case ResourceKind::Sound:
            resources.loadSound(row.file, row.label);
            break;
        case ResourceKind::Music:
            resources.loadMusic(row.file, row.label);
            break;
        }
    }
}

int setWindowIcon()
{
    return DisplayManager::getInstance().setIcon(WINDOW_ICON_PNG, WINDOW_ICON_PNG_SIZE);
}

void populateWorld()
{
    new GameStart;
    // The theme starts once and loops through every screen until the program ends
    if (Music* theme = ResourceManager::getInstance().getMusic(DUNGEON_MUSIC))
        theme->play(true);
}
