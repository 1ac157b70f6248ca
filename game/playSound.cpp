/*
 * Looks up a sound effect by its label and plays it once, unlooped.
 */
#include "playSound.h"

#include "ResourceManager.h"

void playSound(const std::string& label)
{
    Sound* sound = ResourceManager::getInstance().getSound(label);
    if (sound != nullptr)
        sound->play(false);
}
