#include "EventCollision.h"
#include "Object.h"
#include "WorldManager.h"
#include "eventTypes.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr float WORLD_WIDTH = 150.0f;
constexpr float WORLD_HEIGHT = 50.0f;

// Turns back when it runs into something or leaves the world, so the crowd stays put over many updates
class Drifter : public Object
{
public:
    int eventHandler(const Event* event) override
    {
        const bool bumped =
            event->getType() == COLLISION_EVENT && static_cast<const EventCollision*>(event)->getObject1() == this;
        if (bumped || event->getType() == OUT_EVENT)
            setVelocity(getVelocity() * -1.0f);
        return 0;
    }
};

// A 150 by 50 world like the game's: one-cell boxes, two Blocking objects for each Passable one,
// and every tenth (or every) object moving a quarter to half a cell per step
std::vector<Drifter*> populate(int count, int movingPercent)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<float> across(0.0f, WORLD_WIDTH);
    std::uniform_real_distribution<float> down(0.0f, WORLD_HEIGHT);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> speed(0.25f, 0.5f);
    std::vector<Drifter*> drifters;
    for (int i = 0; i < count; ++i)
    {
        auto* drifter = new Drifter;
        drifter->setPosition(Vector(across(random), down(random)));
        drifter->setBox(Box(Vector(-0.5f, -0.5f), 1.0f, 1.0f));
        drifter->setSolidness(i % 3 == 2 ? Solidness::Passable : Solidness::Blocking);
        if (i % 100 < movingPercent)
        {
            const float radians = angle(random) * 3.14159265f / 180.0f;
            drifter->setVelocity(Vector(std::cos(radians), std::sin(radians)) * speed(random));
        }
        drifters.push_back(drifter);
    }
    return drifters;
}

// Arguments: objects in the world, percent of them moving, 1 for the index or 0 for the plain walk
void worldUpdate(benchmark::State& state)
{
    WorldManager& world = WorldManager::getInstance();
    world.startUp();
    world.setBoundary(Box(Vector(), WORLD_WIDTH, WORLD_HEIGHT));
    world.setView(Box(Vector(), 80.0f, 24.0f));
    world.setIndexed(state.range(2) == 1);
    const std::vector<Drifter*> drifters = populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));

    for (auto _ : state)
        world.update();

    // Forget the objects before deleting them, so no destructor searches the world list
    world.startUp();
    for (Drifter* drifter : drifters)
        delete drifter;
    world.setIndexed(true);
    state.SetLabel(state.range(2) == 1 ? "indexed" : "plain walk");
}
} // namespace

BENCHMARK(worldUpdate)
    ->ArgNames({"objects", "moving%", "indexed"})
    ->ArgsProduct({{700, 2000, 5000}, {10, 100}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
