#include "GameSetup.h"
#include "ResourceManager.h"
#include "benchSupport.h"
#include "resourceTable.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
// Unloads every resource of the table; false when one was not there to unload
bool unloadAll(bool spritesOnly)
{
    ResourceManager& resources = ResourceManager::getInstance();
    bool all = true;
    for (const ResourceRow& row : RESOURCE_TABLE)
    {
        if (row.kind == ResourceKind::Sprite)
            all = resources.unloadSprite(row.label) == 0 && all;
        else if (row.kind == ResourceKind::Sound && !spritesOnly)
            all = resources.unloadSound(row.label) == 0 && all;
        else if (row.kind == ResourceKind::Music && !spritesOnly)
            all = resources.unloadMusic(row.label) == 0 && all;
    }
    return all;
}

void loadSprites()
{
    ResourceManager& resources = ResourceManager::getInstance();
    for (const ResourceRow& row : RESOURCE_TABLE)
        if (row.kind == ResourceKind::Sprite)
            resources.loadSprite(row.file, row.label);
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
