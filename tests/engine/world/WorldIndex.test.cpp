/*
 * Checks that the world's indexed collision lookup returns the same objects, in the same order, as
 * a plain walk over every object. A seeded Scenario runs twenty thousand random operations on
 * Probe objects, some of them from inside event handlers: creating, moving, reshaping, changing
 * solidness and deleting. After each operation it compares getCollisions with getCollisionsByWalk
 * and logs every event, refusal and position. The whole scenario then runs again with the index
 * off, and the two logs must match line for line. Probes report each event back to the Scenario,
 * which may act on it, and remove themselves from its lists when destroyed. The remaining tests
 * pin odd boxes, duplicate registration, a full world, start-up and sprite-sized boxes.
 */
#include "EventCollision.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "ResourceManager.h"
#include "TempFolder.h"
#include "WorldFixture.h"
#include "WorldHelpers.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "utility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using WorldIndexTest = WorldFixture;

// Both runs start the generator from this seed, so they draw the same choices as long as they see
// the same world.
constexpr unsigned SEED = 20240611;
constexpr int OPERATIONS = 20000;
constexpr std::size_t MAX_PROBES = 150;
// These caps bound how many probes and bystanders exist at once; create and createBystander are
// skipped when a cap is reached.
constexpr std::size_t MAX_BYSTANDERS = 20;
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

WorldManager& world()
{
    return WorldManager::getInstance();
}

// Exact float bits, so that NaN and -0 are told apart in the logs
std::string bitsOf(float f)
{
    // The float's bytes are copied into an integer and printed in hex, so equal-looking values
    // such as NaN payloads or -0 and 0 log differently.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    std::ostringstream text;
    text << std::hex << bits;
    return text.str();
}

std::string bitsOf(Vector v)
{
    return bitsOf(v.getX()) + "," + bitsOf(v.getY());
}

class Scenario;

// An object that logs every event it receives under its number and sometimes acts on it
class Probe : public Object
{
public:
    // The probe is constructed as an Object, so it is in the world as soon as it exists.
    Probe(Scenario& owner, int number, bool still) : scenario(owner), id(number), bystander(still) {}
    ~Probe() override;
    int eventHandler(const Event* event) override;

    Scenario& scenario;
    const int id;
    // Intangible and never moving: never a mover and never collided with, so a handler may delete it
    const bool bystander;
    // Set once the probe is queued for deletion. anyUnmarkedProbe then refuses it, so it is never
    // deleted directly while also queued.
    bool marked = false;
};

// One random life of a world, drawn from a fixed seed: objects appear, change, move, collide and go.
// Every choice comes from the one generator, so two runs that see the same world act the same.
class Scenario
{
public:
    // Sets the indexing mode under test and a 40x15 boundary that random places and sizes often
    // leave.
    explicit Scenario(bool useIndex) : indexed(useIndex), random(SEED)
    {
        world().setIndexed(indexed);
        world().setBoundary(Box(Vector(), 40.0f, 15.0f));
    }

    ~Scenario()
    {
        // With acting false, handlers fired by the final update do not react. Probes are only
        // queued during the loops, so the vectors do not change until update runs the destructors.
        acting = false;
        for (Probe* p : probes)
            world().markForDelete(p);
        for (Probe* p : bystanders)
            world().markForDelete(p);
        world().update();
        // Turns indexing back on for the tests that follow.
        world().setIndexed(true);
    }

    // Runs the operations, comparing the world's collision answers with the walk after each one
    void run()
    {
        // Stops at the first mismatch, so the reported operation is where the two lookups first
        // disagreed.
        for (int step = 0; step < OPERATIONS && mismatch.empty(); ++step)
        {
            operate();
            for (int query = 0; query < 2; ++query)
                compareOneQuery(step);
        }
    }

    // n must be positive, since it is used as a modulus; callers check that their lists are
    // non-empty first.
    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // Mostly quarter cells, so that edges meet exactly; now and then anything a float can hold
    float coordinate(float low, float high)
    {
        // About 60% quarter steps, 33% uniform, 3% ±1e30, 2% infinities and 2% NaN. Example: low
        // -5 and high 45 give below(200)/4, which is -5 to 44.75 in steps of 0.25.
        const int kind = below(100);
        if (kind < 60)
            return low + static_cast<float>(below(static_cast<int>((high - low) * 4))) / 4;
        if (kind < 93)
            return low + (high - low) * static_cast<float>(random()) / static_cast<float>(std::mt19937::max());
        if (kind < 96)
            return chance(50) ? 1e30f : -1e30f;
        if (kind < 98)
            return chance(50) ? INFINITE : -INFINITE;
        return NOT_A_NUMBER;
    }

    // Extents cover zero, one, quarters up to 2.75, fractions up to 5, whole numbers 20 to 59,
    // 1e6, a negative value, infinities and NaN.
    float extent()
    {
        const int kind = below(100);
        if (kind < 20)
            return 0;
        if (kind < 50)
            return 1;
        if (kind < 70)
            return static_cast<float>(below(12)) / 4;
        if (kind < 80)
            return 5.0f * static_cast<float>(random()) / static_cast<float>(std::mt19937::max());
        if (kind < 88)
            return static_cast<float>(20 + below(40));
        if (kind < 92)
            return 1e6f;
        if (kind < 95)
            return -1.5f;
        if (kind < 97)
            return chance(50) ? INFINITE : -INFINITE;
        return NOT_A_NUMBER;
    }

    Vector place() { return Vector(coordinate(-5, 45), coordinate(-5, 20)); }

    Box box()
    {
        const float w = extent();
        const float h = extent();
        // Half the boxes are centred on the position; the rest have a corner offset of -2 to 2 in
        // quarter steps.
        if (chance(50))
            return Box(Vector(-w / 2, -h / 2), w, h);
        return Box(Vector(static_cast<float>(below(17) - 8) / 4, static_cast<float>(below(17) - 8) / 4), w, h);
    }

    Vector velocity()
    {
        const int kind = below(100);
        if (kind < 40)
            return Vector();
        if (kind < 85)
            return Vector(static_cast<float>(below(9) - 4) / 4, static_cast<float>(below(9) - 4) / 4);
        if (kind < 95)
            return Vector(coordinate(-1, 1), coordinate(-1, 1));
        return Vector(static_cast<float>(below(41) - 20), static_cast<float>(below(41) - 20));
    }

    // About 3% of the time this yields 3, outside the enum, which setSolidness refuses; otherwise
    // it yields 0, 1 or 2.
    Solidness solidness() { return static_cast<Solidness>(chance(3) ? 3 : below(3)); }

    Probe* create()
    {
        auto* p = new Probe(*this, nextId++, false);
        p->setPosition(place());
        p->setBox(box());
        p->setSolidness(solidness());
        p->setVelocity(velocity());
        probes.push_back(p);
        return p;
    }

    void createBystander()
    {
        auto* p = new Probe(*this, nextId++, true);
        // The bystander is made intangible before its position and box are set.
        p->setSolidness(Solidness::Intangible);
        p->setPosition(place());
        p->setBox(box());
        bystanders.push_back(p);
    }

    Probe* anyProbe()
    {
        // Returns null on an empty list, which every caller handles.
        return probes.empty() ? nullptr : probes[static_cast<std::size_t>(below(static_cast<int>(probes.size())))];
    }

    Probe* anyUnmarkedProbe()
    {
        Probe* p = anyProbe();
        // A marked probe gives null, and deleting null does nothing.
        return p != nullptr && !p->marked ? p : nullptr;
    }

    // The probe stays in probes until update deletes it, which is when its destructor calls
    // forget.
    void mark(Probe* p)
    {
        if (p == nullptr)
            return;
        p->marked = true;
        world().markForDelete(p);
    }

    void note(std::string line) { log.push_back(std::move(line)); }

    void move(Probe* p, bool nearby)
    {
        if (p == nullptr)
            return;
        // A nearby move adds a random velocity step to the current position; otherwise the target
        // is drawn anywhere.
        const Vector where = nearby ? p->getPosition() + velocity() : place();
        // The target's bits and the return value are logged, so a refusal in one run and not the
        // other shows up as a log difference.
        note("move " + std::to_string(p->id) + " " + bitsOf(where) + " -> " +
             std::to_string(world().moveObject(p, where)));
    }

    // One operation from outside any handler, the way game code or the loop would act
    void operate()
    {
        // The thresholds split 100 into: 9 create, 2 bystander, 4 mark, 2 direct delete, 9
        // position, 7 box, 5 solidness, 7 velocity, 10 move, 12 update, 2 index rebuild and 3
        // bystander move.
        const int op = below(100);
        Probe* p = anyProbe();
        if (op < 9)
        {
            if (probes.size() < MAX_PROBES)
                create();
        }
        else if (op < 11)
        {
            if (bystanders.size() < MAX_BYSTANDERS)
                createBystander();
        }
        else if (op < 15)
            mark(p);
        else if (op < 17)
            delete anyUnmarkedProbe();
        else if (op < 26 && p != nullptr)
            p->setPosition(place());
        else if (op < 33 && p != nullptr)
            p->setBox(box());
        else if (op < 38 && p != nullptr)
            note("solid " + std::to_string(p->id) + " -> " + std::to_string(p->setSolidness(solidness())));
        else if (op < 45 && p != nullptr)
            p->setVelocity(velocity());
        else if (op < 55)
            move(p, chance(70));
        else if (op < 67)
            updateWorld();
        else if (op < 69)
        {
            // Dropping and rebuilding the index must keep world order
            world().setIndexed(false);
            world().setIndexed(indexed);
        }
        else if (op < 72 && !bystanders.empty())
            bystanders[static_cast<std::size_t>(below(static_cast<int>(bystanders.size())))]->setPosition(place());
    }

    void updateWorld()
    {
        // Handlers may act only while the world's own update is dispatching events, not during
        // moves or queries made from here.
        acting = true;
        world().update();
        acting = false;
        // Every probe's position is logged after each update, so any drift in movement between the
        // two runs is caught.
        std::string positions = "update";
        for (const Probe* p : probes)
            positions += " " + std::to_string(p->id) + "@" + bitsOf(p->getPosition());
        note(positions);
    }

    // What a handler may do: mostly what the game's handlers do, plus deleting a bystander outright
    void react(Probe* self)
    {
        // Reacts on about 15% of events, and never from within another reaction, since depth
        // blocks nesting.
        if (!acting || depth > 0 || !chance(15))
            return;
        ++depth;
        const int action = below(10);
        Probe* p = anyProbe();
        if (action == 0 && probes.size() < MAX_PROBES)
            create();
        else if (action == 1)
            mark(p);
        else if (action == 2 && p != nullptr)
            p->setPosition(place());
        else if (action == 3 && p != nullptr)
            p->setBox(box());
        else if (action == 4)
            self->setSolidness(solidness());
        else if (action == 5 && p != nullptr)
            p->setVelocity(velocity());
        else if (action == 6 && !bystanders.empty())
            delete bystanders[static_cast<std::size_t>(below(static_cast<int>(bystanders.size())))];
        else if (action == 7 && bystanders.size() < MAX_BYSTANDERS)
            createBystander();
        else if (action == 8)
            move(p, true);
        else if (action == 9)
            self->setVelocity(self->getVelocity() * -1.0f);
        --depth;
    }

    void forget(Probe* p)
    {
        std::vector<Probe*>& list = p->bystander ? bystanders : probes;
        // Removes the probe from whichever list holds it.
        list.erase(std::find(list.begin(), list.end(), p));
    }

    void compareOneQuery(int step)
    {
        // About 10% of queries use a bystander as the mover, covering intangible and never-moving
        // objects.
        const bool useBystander = !bystanders.empty() && chance(10);
        Probe* o = useBystander ? bystanders[static_cast<std::size_t>(below(static_cast<int>(bystanders.size())))]
                                : anyProbe();
        if (o == nullptr)
            return;
        // Half the queries use the spot the object will move to next; the rest use a random place.
        const Vector where = chance(50) ? o->predictPosition() : place();
        const std::vector<Object*> answer = entriesOf(world().getCollisions(o, where));
        const std::vector<Object*> walked = entriesOf(world().getCollisionsByWalk(o, where));
        ++queries;
        if (!answer.empty())
            ++nonEmptyQueries;
        // Recording a mismatch ends run() after this operation.
        if (answer != walked)
            mismatch = "operation " + std::to_string(step) + ": object " + std::to_string(o->id) + " at " +
                       bitsOf(where) + " met " + std::to_string(answer.size()) + " objects, the walk " +
                       std::to_string(walked.size());
    }

    const bool indexed;
    std::mt19937 random;
    std::vector<Probe*> probes;
    std::vector<Probe*> bystanders;
    std::vector<std::string> log;
    std::string mismatch;
    int nextId = 0;
    // Greater than zero while react is acting.
    int depth = 0;
    bool acting = false;
    // queries counts every comparison; nonEmptyQueries counts those where the indexed answer met
    // something.
    int queries = 0;
    int nonEmptyQueries = 0;
};

Probe::~Probe()
{
    scenario.forget(this);
}

int Probe::eventHandler(const Event* event)
{
    // The line holds the receiver's id and the event type; a collision adds both object ids and
    // the position's bits.
    std::string line = std::to_string(id) + " " + event->getType();
    if (event->getType() == COLLISION_EVENT)
    {
        const auto* collision = static_cast<const EventCollision*>(event);
        line += " " + std::to_string(static_cast<const Probe*>(collision->getObject1())->id) + " " +
                std::to_string(static_cast<const Probe*>(collision->getObject2())->id) + " " +
                bitsOf(collision->getPosition());
    }
    else if (event->getType() == OUT_EVENT)
    {
        // Turn back, so the crowd stays near the world
        setVelocity(getVelocity() * -1.0f);
    }
    scenario.note(line);
    // The reaction happens after logging, so a handler's effects appear in the log in a fixed
    // order.
    scenario.react(this);
    return 0;
}

std::vector<std::string> runScenario(bool indexed, int& queries, int& nonEmptyQueries, std::string& mismatch)
{
    // The scenario is destroyed before this returns, so its cleanup finishes before the next run
    // starts.
    Scenario scenario(indexed);
    scenario.run();
    queries = scenario.queries;
    nonEmptyQueries = scenario.nonEmptyQueries;
    mismatch = scenario.mismatch;
    return scenario.log;
}

int countContaining(const std::vector<std::string>& log, const std::string& part)
{
    // Counts log lines containing the text anywhere.
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&part](const std::string& line)
                                          { return line.find(part) != std::string::npos; }));
}
} // namespace

TEST_F(WorldIndexTest, RandomWorldsCollideExactlyAsThePlainWalk)
{
    int queries = 0;
    int nonEmptyQueries = 0;
    std::string mismatch;
    // The indexed run must agree with the walk on every query and must have met objects often
    // enough to mean something.
    const std::vector<std::string> indexedLog = runScenario(true, queries, nonEmptyQueries, mismatch);
    ASSERT_EQ(mismatch, "");
    EXPECT_GT(queries, OPERATIONS) << "operations are followed by compared queries";
    EXPECT_GT(nonEmptyQueries, 2000) << "the compared answers must not be mostly empty";

    int walkQueries = 0;
    int walkNonEmpty = 0;
    std::string walkMismatch;
    // The same seed with indexing off. Since both runs must behave identically, any lookup
    // difference would change later draws and show up in the logs.
    const std::vector<std::string> walkedLog = runScenario(false, walkQueries, walkNonEmpty, walkMismatch);

    // The same events, refusals and positions, line for line
    ASSERT_EQ(indexedLog.size(), walkedLog.size());
    for (std::size_t i = 0; i < indexedLog.size(); ++i)
        ASSERT_EQ(indexedLog[i], walkedLog[i]) << "first difference at line " << i;

    // The scenario reached what it is meant to test
    EXPECT_GT(countContaining(indexedLog, COLLISION_EVENT), 5000);
    EXPECT_GT(countContaining(indexedLog, OUT_EVENT), 50);
    EXPECT_GT(countContaining(indexedLog, "-> -1"), 200) << "refused moves";
    EXPECT_GT(countContaining(indexedLog, "update"), 1000);
}

TEST_F(WorldIndexTest, BoxesOnCellBordersAndOddBoxesMeetAsTheOverlapTestSays)
{
    const struct
    {
        const char* name;
        Box mover;
        Box other;
    } cases[] = {
        {"shared edge on a cell border", Box(Vector(3, 0), 1, 1), Box(Vector(4, 0), 1, 1)},
        {"apart by a hair across a border", Box(Vector(2.999f, 0), 1, 1), Box(Vector(4, 0), 1, 1)},
        {"zero extent on a corner", Box(Vector(4, 4), 0, 0), Box(Vector(0, 0), 4, 4)},
        {"negative coordinates", Box(Vector(-4.25f, -0.5f), 0.25f, 1), Box(Vector(-4, -1), 1, 1)},
        {"far apart in the same table slot", Box(Vector(1, 1), 1, 1), Box(Vector(257, 1), 1, 1)},
        {"huge box around a small one", Box(Vector(5, 5), 1, 1), Box(Vector(-1e6f, -1e6f), 2e6f, 2e6f)},
        {"infinite extent", Box(Vector(1e30f, 0.5f), 1, 1), Box(Vector(0, 0), INFINITE, 1)},
        {"negative extent meets at its corner", Box(Vector(4, 4), 1, 1), Box(Vector(5, 5), -3, -3)},
        {"negative extent reaches nothing", Box(Vector(2, 2), 1, 1), Box(Vector(5, 5), -3, -3)},
        {"NaN corner", Box(Vector(0, 0), 1, 1), Box(Vector(NOT_A_NUMBER, 0), 1, 1)},
        {"NaN extent", Box(Vector(1.5f, 0), 1, 1), Box(Vector(2, 0), NOT_A_NUMBER, 1)},
        {"NaN mover", Box(Vector(0, NOT_A_NUMBER), 1, 1), Box(Vector(0, 0), 1, 1)},
        {"mover wider than the grid", Box(Vector(-500, 0), 1000, 1), Box(Vector(7, 0), 1, 1)},
        {"mover at infinity", Box(Vector(INFINITE, 0), 1, 1), Box(Vector(1e38f, 0), INFINITE, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        auto* other = new Object;
        other->setBox(c.other);
        auto* mover = new Object;
        mover->setBox(c.mover);
        // The expected answer comes from boxesIntersect, so both the indexed lookup and the walk
        // must follow that overlap test exactly, including for NaN and infinite boxes.
        const std::vector<Object*> expected =
            boxesIntersect(c.mover, c.other) ? std::vector<Object*>{other} : std::vector<Object*>{};
        EXPECT_EQ(entriesOf(world().getCollisions(mover, Vector())), expected);
        EXPECT_EQ(entriesOf(world().getCollisionsByWalk(mover, Vector())), expected);
    }
}

TEST_F(WorldIndexTest, AnObjectRegisteredTwiceIsMetAsOftenAsItIsListed)
{
    auto* mover = new Object;
    auto* first = new Object;
    auto* twice = new Object;
    auto* last = new Object;
    for (Object* o : {first, twice, last})
        o->setBox(Box(Vector(-1, -1), 2, 2));
    ASSERT_EQ(world().insertObject(twice), 0);
    // The twice-listed object is met at both of its places in world order: after first, and again
    // after last.
    EXPECT_EQ(entriesOf(world().getCollisions(mover, Vector())), (std::vector<Object*>{first, twice, last, twice}));

    // Unregistering takes the earlier entry, so the one left comes after `last` in world order
    ASSERT_EQ(world().removeObject(twice), 0);
    EXPECT_EQ(entriesOf(world().getCollisions(mover, Vector())), (std::vector<Object*>{first, last, twice}));
    // Moving it keeps both the entries and their order.
    twice->setPosition(Vector(0.5f, 0));
    EXPECT_EQ(entriesOf(world().getCollisions(mover, Vector())), (std::vector<Object*>{first, last, twice}));
}

TEST_F(WorldIndexTest, ObjectsLeftOutOfAFullWorldAreNeverMet)
{
    auto* mover = new Object;
    // Together with the mover, these objects fill the world to MAX_OBJECTS, so the outsider cannot
    // register.
    for (int i = 1; i < ObjectList::MAX_OBJECTS; ++i)
        (new Object)->setPosition(Vector(1000, 1000));
    auto* outsider = new Object;
    outsider->setBox(Box(Vector(-1, -1), 2, 2));
    outsider->setPosition(Vector(0.5f, 0));
    EXPECT_TRUE(world().getCollisions(mover, Vector()).isEmpty());
    // All the other objects sit at (1000,1000) with zero boxes, and a zero-size mover placed there
    // meets every one of them.
    EXPECT_EQ(world().getCollisions(mover, Vector(1000, 1000)).getCount(), ObjectList::MAX_OBJECTS - 1);
    delete outsider; // never registered, so nothing but the test deletes it
}

TEST_F(WorldIndexTest, StartUpForgetsEveryIndexedObject)
{
    auto* forgotten = new Object;
    forgotten->setBox(Box(Vector(-1, -1), 2, 2));
    // startUp empties the world, so the object made earlier is no longer registered or indexed.
    world().startUp();
    auto* mover = new Object;
    EXPECT_TRUE(world().getCollisions(mover, Vector()).isEmpty());
    forgotten->setPosition(Vector(0.5f, 0.5f));
    // Moving the forgotten object afterwards does not put it back into the index.
    EXPECT_TRUE(world().getCollisions(mover, Vector()).isEmpty());
    delete forgotten; // out of the world since the start-up
}

TEST_F(WorldIndexTest, TakingASpriteTakesItsBoxIntoTheIndex)
{
    TempFolder folder;
    folder.write("wide.txt", "<HEADER>\nframes 1\nwidth 9\nheight 5\n</HEADER>\n<BODY>\n"
                             "abcdefghi\nabcdefghi\nabcdefghi\nabcdefghi\nabcdefghi\nend\n</BODY>\n");
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_EQ(resources.loadSprite("wide.txt", "IndexWide"), 0);

    auto* mover = new Object;
    auto* wide = new Object;
    wide->setPosition(Vector(20, 10));
    // Before it takes the sprite, the object has a zero box at (20,10), so a mover at x 24.25
    // misses it.
    EXPECT_TRUE(world().getCollisions(mover, Vector(24.25f, 10)).isEmpty());
    ASSERT_EQ(wide->setSprite("IndexWide"), 0);
    // Taking the 9-by-5 sprite resizes the box, and the index picks up the new size, so the same
    // query now meets it.
    EXPECT_EQ(entriesOf(world().getCollisions(mover, Vector(24.25f, 10))), std::vector<Object*>{wide});

    // Unloading frees the label so later tests start without it.
    EXPECT_EQ(resources.unloadSprite("IndexWide"), 0);
}
