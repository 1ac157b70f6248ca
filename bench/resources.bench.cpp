#include "GameSetup.h"
#include "ResourceManager.h"
#include "benchSupport.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
struct Resource
{
    enum Kind
    {
        SpriteFile,
        SoundFile,
        MusicFile,
    } kind;
    const char* file;
    const char* label;
};

// The game's resource table, in the order the game loads it
const Resource RESOURCES[] = {
    {Resource::SpriteFile, "sprites/enemy-spr.txt", "Enemy"},
    {Resource::SpriteFile, "sprites/wall-spr.txt", "Wall"},
    {Resource::SpriteFile, "sprites/wall-h-50-spr.txt", "Wall-H-50"},
    {Resource::SpriteFile, "sprites/wall-v-25-spr.txt", "Wall-V-25"},
    {Resource::SpriteFile, "sprites/ship-spr.txt", "player"},
    {Resource::SpriteFile, "sprites/coord-spr.txt", "Coord"},
    {Resource::SpriteFile, "sprites/wall-v-20-spr.txt", "Wall-V-20"},
    {Resource::SpriteFile, "sprites/wall-v-15-spr.txt", "Wall-V-15"},
    {Resource::SpriteFile, "sprites/wall-h-30-spr.txt", "Wall-H-30"},
    {Resource::SpriteFile, "sprites/wall-h-34-spr.txt", "Wall-H-34"},
    {Resource::SpriteFile, "sprites/wall-v-10-spr.txt", "Wall-V-10"},
    {Resource::SpriteFile, "sprites/door-spr.txt", "Door"},
    {Resource::SpriteFile, "sprites/button-spr.txt", "Button"},
    {Resource::SpriteFile, "sprites/bullet1-spr.txt", "Bullet1"},
    {Resource::SpriteFile, "sprites/bullet2-spr.txt", "Bullet2"},
    {Resource::SpriteFile, "sprites/bullet3-spr.txt", "Bullet3"},
    {Resource::SpriteFile, "sprites/boss-spr.txt", "Boss"},
    {Resource::SpriteFile, "sprites/ship-melee-spr.txt", "Melee"},
    {Resource::SpriteFile, "sprites/gamestart-spr.txt", "GameStart"},
    {Resource::SpriteFile, "sprites/gameinstructions-spr.txt", "Instructions"},
    {Resource::SpriteFile, "sprites/gameover-spr.txt", "GameOver"},
    {Resource::SpriteFile, "sprites/gamewon-spr.txt", "GameWon"},
    {Resource::MusicFile, "sounds/dungeon.wav", "Dungeon"},
    {Resource::SoundFile, "sounds/sword.wav", "Sword"},
    {Resource::SoundFile, "sounds/magic-spell.wav", "Spell"},
    {Resource::SoundFile, "sounds/boss-magic-1.wav", "BM1"},
    {Resource::SoundFile, "sounds/boss-magic-2.wav", "BM2"},
    {Resource::SoundFile, "sounds/player-death.wav", "PlayerDeath"},
    {Resource::SoundFile, "sounds/enemy-death.wav", "EnemyDeath"},
    {Resource::SoundFile, "sounds/boss-magic-3.flac", "BM3"},
    {Resource::SoundFile, "sounds/door-open.wav", "DoorOpen"},
    {Resource::SoundFile, "sounds/button-press.wav", "ButtonPress"},
    {Resource::SoundFile, "sounds/powerup.wav", "PowerUp"},
    {Resource::SpriteFile, "sprites/power-up-recharge-spr.txt", "P-UP-R"},
    {Resource::SoundFile, "sounds/spawn.wav", "Spawn"},
    {Resource::SoundFile, "sounds/damage.wav", "Damage"},
    {Resource::SpriteFile, "sprites/gnat-spr.txt", "Gnat"},
    {Resource::SpriteFile, "sprites/power-up-heal-spr.txt", "P-UP-H"},
    {Resource::SpriteFile, "sprites/mosquito-spr.txt", "Mosquito"},
};

// Unloads every resource of the table; false when one was not there to unload
bool unloadAll(bool spritesOnly)
{
    ResourceManager& resources = ResourceManager::getInstance();
    bool all = true;
    for (const Resource& resource : RESOURCES)
    {
        if (resource.kind == Resource::SpriteFile)
            all = resources.unloadSprite(resource.label) == 0 && all;
        else if (resource.kind == Resource::SoundFile && !spritesOnly)
            all = resources.unloadSound(resource.label) == 0 && all;
        else if (!spritesOnly)
            all = resources.unloadMusic(resource.label) == 0 && all;
    }
    return all;
}

void loadSprites()
{
    ResourceManager& resources = ResourceManager::getInstance();
    for (const Resource& resource : RESOURCES)
        if (resource.kind == Resource::SpriteFile)
            resources.loadSprite(resource.file, resource.label);
}

// Argument: 1 for the sprites alone, 0 for the game's whole table (sprites, sounds and music).
// Thread CPU time, as for the other benchmarks; wall time as a counter.
void loadAll(benchmark::State& state)
{
    const bool spritesOnly = state.range(0) == 1;
    if (!enterProjectFolder())
    {
        state.SkipWithError("cannot enter the project's folder");
        return;
    }
    double wallTotal = 0;
    for (auto _ : state)
    {
        const double cpuStart = threadCpuSeconds();
        const double wallStart = wallSeconds();
        if (spritesOnly)
            loadSprites();
        else
            loadResources();
        state.SetIterationTime(threadCpuSeconds() - cpuStart);
        wallTotal += wallSeconds() - wallStart;

        // Outside the timed part: only the time given above counts
        if (!unloadAll(spritesOnly))
        {
            state.SkipWithError("a resource of the table did not load");
            break;
        }
    }
    state.counters["wall_ms"] = benchmark::Counter(wallTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.SetLabel(spritesOnly ? "26 sprites" : "26 sprites, 12 sounds, 1 music");
}
} // namespace

BENCHMARK(loadAll)->ArgName("spritesOnly")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
