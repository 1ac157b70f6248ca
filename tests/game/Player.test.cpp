/*
 * Drives the hero through a GameDriver, which presses keys, clicks mouse buttons and steps the
 * world, then reads back the hero's place, health and spells and the bullets it makes. Power-ups
 * reach the hero as an EventPowerUp sent through the world manager, and touches by other types
 * come through sendToucher. A PlayerHud built in a test shows whether the hero pushes new values
 * to its health and spell displays. stepsCreating compares the objects of a type before and after
 * each step to find the steps that made one. Log checks start the log manager inside a TempFolder
 * and read the file after shutdown, and sound checks are skipped when no audio device is open.
 */
#include "Player.h"

#include "Bullet.h"
#include "Enemy.h"
#include "EventKeyboard.h"
#include "EventPowerUp.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "Gnat.h"
#include "LogManager.h"
#include "ObjectListIterator.h"
#include "PlayerHud.h"
#include "Recorder.h"
#include "SoundProbe.h"
#include "Sprite.h"
#include "TempFolder.h"
#include "ViewObject.h"
#include "WorldHelpers.h"
#include "WorldManager.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
// Well inside the 150 by 50 boundary set in SetUp, so a few steps of walking at two cells a step
// stay in the world.
const Vector HERO_PLACE(40, 12);

class PlayerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Room to walk in every direction without leaving the world
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
    }

    void TearDown() override
    {
        // The Q tests set game over on the game manager singleton; clearing it here keeps the flag
        // from reaching the next test.
        GameManager::getInstance().setGameOver(false);
        GameFixture::TearDown();
    }

    // A new Player starts at (146, 30), as the constructor test checks, so the hero is moved to
    // the place the tests measure from.
    static Player* placeHero(Vector where = HERO_PLACE)
    {
        auto* hero = new Player;
        hero->setPosition(where);
        return hero;
    }

    /// Turns the hero with one tap of A (left) or D (right) and lets the step after pass.
    static void face(GameDriver& play, Key side)
    {
        // The hero walks two cells in the press step and two more in the release step, so it ends
        // four cells to that side; callers read its position only after this.
        play.press(side);
        play.step();
        play.release(side);
        play.step();
    }

    GameDriver driver;
};

/// Hands the hero a power-up's effect directly, as a touched power-up does.
void givePowerUp(float damageMultiplier, float cooldownMultiplier, int spells, int health, int duration)
{
    const EventPowerUp effect(damageMultiplier, cooldownMultiplier, spells, health, duration);
    // The hero takes this as it would a touched power-up. Spells and health are changes: spells -4
    // takes the starting 5 to 1, and health -4 takes 5 to 1.
    WorldManager::getInstance().onEvent(&effect);
}

/// The steps (of the next `count`) in which a new object of this type appeared.
std::vector<int> stepsCreating(GameDriver& driver, const std::string& type, int count)
{
    std::vector<int> creating;
    // Empty before the first step, so any object of the type already present would count as made
    // in step one; the callers start with none.
    std::set<Object*> before;
    for (int i = 0; i < count; ++i)
    {
        driver.step();
        const ObjectList now = WorldManager::getInstance().objectsOfType(type);
        std::set<Object*> after;
        bool created = false;
        for (ObjectListIterator it(&now); !it.isDone(); it.next())
        {
            after.insert(it.currentObject());
            // An object counts as new if it was absent after the previous step, so a step that
            // makes two is recorded once.
            created = created || before.count(it.currentObject()) == 0;
        }
        if (created)
            creating.push_back(driver.getStepCount());
        before = after;
    }
    return creating;
}

// dynamic_cast gives null both for a null pointer and for an object that is not a Bullet, so
// callers assert non-null before reading it; a count other than one only records a failure and
// goes on.
Bullet* onlyBullet(const std::string& type)
{
    EXPECT_EQ(countOfType(type), 1);
    return dynamic_cast<Bullet*>(firstOfType(type));
}
} // namespace

TEST_F(PlayerTest, ConstructorPlacesTheHeroAndItsReticle)
{
    const auto* hero = new Player;

    EXPECT_EQ(hero->getType(), "Player");
    EXPECT_EQ(hero->getPosition(), Vector(146, 30));
    EXPECT_EQ(hero->getSolidness(), Solidness::Blocking);
    EXPECT_EQ(hero->getAltitude(), 0);
    EXPECT_EQ(hero->getHealth(), 5);
    EXPECT_EQ(hero->getSpells(), 5);
    EXPECT_EQ(hero->getVelocity(), Vector());
    EXPECT_EQ(spriteLabel(hero), "player");
    ASSERT_EQ(countOfType("Reticle"), 1);
    // The reticle starts ten rows above the hero, in the same column.
    EXPECT_EQ(firstOfType("Reticle")->getPosition(), Vector(146, 20));
}

TEST_F(PlayerTest, HeldKeysMoveTheHeroEachStep)
{
    struct Case
    {
        const char* name;
        std::vector<Key> held;
        Vector perStep;
    };
    const Case cases[] = {
        {"D alone: two cells right", {Key::D}, Vector(2, 0)},
        {"A alone: two cells left", {Key::A}, Vector(-2, 0)},
        {"W alone: one cell up", {Key::W}, Vector(0, -1)},
        {"S alone: one cell down", {Key::S}, Vector(0, 1)},
        {"D wins over A", {Key::A, Key::D}, Vector(2, 0)},
        {"D wins over A whatever the order of pressing", {Key::D, Key::A}, Vector(2, 0)},
        {"W wins over S", {Key::S, Key::W}, Vector(0, -1)},
        {"W wins over S whatever the order of pressing", {Key::W, Key::S}, Vector(0, -1)},
        {"D with W: diagonally", {Key::D, Key::W}, Vector(2, -1)},
        {"a key that does not walk", {Key::E}, Vector(0, 0)},
        {"no key", {}, Vector(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver walk;
        const Player* hero = placeHero();
        for (Key key : c.held)
            walk.press(key);

        walk.steps(3);

        // Three steps with the keys held: with D alone the hero ends at x 40 + 2 × 3 = 46 on row
        // 12.
        EXPECT_EQ(hero->getPosition(), HERO_PLACE + c.perStep * 3);
    }
}

TEST_F(PlayerTest, ReleasingAAloneMovesTwoLeftInTheReleaseStepThenStops)
{
    const Player* hero = placeHero();
    driver.press(Key::A);
    driver.step();
    ASSERT_EQ(hero->getPosition(), Vector(38, 12));

    // The release step still moves the hero two cells left, from 38 to 36; only the steps after it
    // leave the hero standing.
    driver.release(Key::A);
    driver.step();
    EXPECT_EQ(hero->getPosition(), Vector(36, 12));

    driver.steps(3);
    EXPECT_EQ(hero->getPosition(), Vector(36, 12));
}

TEST_F(PlayerTest, ReleasingWStopsAtOnce)
{
    const Player* hero = placeHero();
    driver.press(Key::W);
    driver.step();
    driver.release(Key::W);
    driver.step();

    // Only the press step moved it, from row 12 to 11; the release step adds nothing.
    EXPECT_EQ(hero->getPosition(), Vector(40, 11));
}

TEST_F(PlayerTest, TheStrokeGoesTheWayTheHeroLastFacedWhileHoldingAOrD)
{
    struct Case
    {
        const char* name;
        std::vector<Key> walked; // each held for one step, then released
        float offset;
        Key tapped = Key::Undefined; // then pressed and released within one step: no held event
    };
    const Case cases[] = {
        {"faces right at first", {}, 4},
        {"D faces right", {Key::D}, 4},
        {"A faces left", {Key::A}, -4},
        {"W leaves the facing as it was", {Key::A, Key::W}, -4},
        {"S leaves the facing as it was", {Key::A, Key::S}, -4},
        {"D after A faces right again", {Key::A, Key::D}, 4},
        {"a tap of A is no hold and leaves the facing", {}, 4, Key::A},
        {"a tap of D is no hold and leaves the facing", {Key::A}, -4, Key::D},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver play;
        const Player* hero = placeHero();
        for (Key key : c.walked)
        {
            play.press(key);
            play.step();
            play.release(key);
            play.step();
        }
        if (c.tapped != Key::Undefined)
        {
            play.press(c.tapped);
            play.release(c.tapped);
            play.step();
        }
        // Read after the walking, which moves the hero in both its press and release steps, so the
        // offset is measured from where it finally stands.
        const Vector heroAt = hero->getPosition();

        play.click(MouseButton::Left);
        play.step();

        const Bullet* stroke = onlyBullet("PlayerMelee");
        ASSERT_NE(stroke, nullptr);
        // The stroke appears 4 cells to the side the hero faces: facing left after A, a hero at x
        // 36 strikes at 32.
        EXPECT_EQ(stroke->getPosition().getX(), heroAt.getX() + c.offset);
    }
}

TEST_F(PlayerTest, AStrokeIsAMeleeBulletThatLivesExactlyTwoStepEvents)
{
    const Player* hero = placeHero();
    driver.click(MouseButton::Left);
    driver.letGo(MouseButton::Left);
    driver.step();

    const Bullet* stroke = onlyBullet("PlayerMelee");
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(spriteLabel(stroke), "Melee");
    EXPECT_EQ(stroke->getDamage(), 4);
    EXPECT_EQ(stroke->getSolidness(), Solidness::Passable);
    // The stroke's vertical velocity is small but not zero, and its row stays within 0.001 of the
    // hero's in its creation step.
    EXPECT_NEAR(stroke->getVelocity().getY(), 0.0001f, 1e-7f);
    EXPECT_EQ(stroke->getVelocity().getX(), 0.0f);
    EXPECT_NEAR(stroke->getPosition().getY(), hero->getPosition().getY(), 0.001f);

    // Made in the click step, the stroke survives the next step and is gone after the one after
    // that.
    driver.step();
    EXPECT_EQ(countOfType("PlayerMelee"), 1);
    driver.step();
    EXPECT_EQ(countOfType("PlayerMelee"), 0);
}

TEST_F(PlayerTest, AClickStrikesInTheSameStepAndHoldingStrikesEveryTenSteps)
{
    placeHero();
    driver.click(MouseButton::Left);

    // Strokes come at steps 1, 11 and 21 of the 25: the first in the click step, then one every
    // ten steps while the button stays down.
    EXPECT_EQ(stepsCreating(driver, "PlayerMelee", 25), (std::vector<int>{1, 11, 21}));
}

TEST_F(PlayerTest, HoldingTheRightButtonCastsEveryFifteenStepsWhileSpellsLast)
{
    const Player* hero = placeHero();
    const PlayerHud hud;
    // Primed with the hero's count; its reaching 0 later shows the hero updates the display as it
    // casts.
    hud.getSpellsView()->setValue(hero->getSpells());
    driver.click(MouseButton::Right);

    // Casts come fifteen steps apart at 1, 16, 31, 46 and 61, using all five starting spells, so
    // no cast comes in the steps left up to 90.
    EXPECT_EQ(stepsCreating(driver, "PlayerSpell", 90), (std::vector<int>{1, 16, 31, 46, 61}));
    EXPECT_EQ(hero->getSpells(), 0);
    EXPECT_EQ(hud.getSpellsView()->getValue(), 0);
}

TEST_F(PlayerTest, TheLastSpellIsCastAndThenTheRightButtonDoesNothingNotEvenACooldown)
{
    const Player* hero = placeHero();
    const PlayerHud hud;
    hud.getSpellsView()->setValue(hero->getSpells());
    // Spells -4 leaves one of the hero's five.
    givePowerUp(1.0f, 1.0f, -4, 0, 0);
    ASSERT_EQ(hero->getSpells(), 1);

    driver.click(MouseButton::Right);
    driver.letGo(MouseButton::Right);
    driver.step();
    EXPECT_EQ(countOfType("PlayerSpell"), 1);
    EXPECT_EQ(hero->getSpells(), 0);
    EXPECT_EQ(hud.getSpellsView()->getValue(), 0);
    // Twenty steps are longer than the fifteen-step cooldown of the spell just cast.
    driver.steps(20);

    // A refused cast sets no cooldown: the stroke clicked right after it still comes
    driver.click(MouseButton::Right);
    driver.click(MouseButton::Left);
    driver.step();
    // The first spell has no lifetime and flies on, so the count stays at one: the refused click
    // made no new spell.
    EXPECT_EQ(countOfType("PlayerSpell"), 1);
    EXPECT_EQ(hero->getSpells(), 0);
    EXPECT_EQ(hud.getSpellsView()->getValue(), 0);
    EXPECT_EQ(countOfType("PlayerMelee"), 1);
}

TEST_F(PlayerTest, DamageIsFourTimesTheMultiplierRoundedHalvesAwayFromZero)
{
    struct Case
    {
        float damageMultiplier;
        MouseButton button;
        const char* bulletType;
        int damage;
    };
    // Damage is 4 × multiplier rounded halves away from zero: 1.125 gives 4.5 and so 5, 0.875
    // gives 3.5 and so 4, 0.625 gives 2.5 and so 3, and 0.1 gives 0.4 and so 0.
    const Case cases[] = {
        {1.0f, MouseButton::Left, "PlayerMelee", 4},    {2.0f, MouseButton::Left, "PlayerMelee", 8},
        {1.125f, MouseButton::Left, "PlayerMelee", 5},  {0.875f, MouseButton::Left, "PlayerMelee", 4},
        {0.625f, MouseButton::Left, "PlayerMelee", 3},  {0.1f, MouseButton::Left, "PlayerMelee", 0},
        {1.0f, MouseButton::Right, "PlayerSpell", 4},   {2.0f, MouseButton::Right, "PlayerSpell", 8},
        {1.125f, MouseButton::Right, "PlayerSpell", 5}, {0.875f, MouseButton::Right, "PlayerSpell", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.bulletType) + " with multiplier " + std::to_string(c.damageMultiplier));
        freshWorld();
        GameDriver play;
        placeHero();
        givePowerUp(c.damageMultiplier, 1.0f, 0, 0, 0);

        play.click(c.button);
        play.step();

        const Bullet* bullet = onlyBullet(c.bulletType);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->getDamage(), c.damage);
    }
}

TEST_F(PlayerTest, CooldownIsTheBaseTimesTheMultiplierRoundedHalvesAwayFromZero)
{
    struct Case
    {
        float cooldownMultiplier;
        MouseButton button;
        const char* bulletType;
        int interval;
    };
    // The stroke's base is 10 steps and the spell's 15: 10 × 0.45 = 4.5 rounds to 5, 15 × 0.45 =
    // 6.75 to 7, and 15 × 0.5 = 7.5 to 8. A multiplier of 0 gives an interval of 1, an attack
    // every step.
    const Case cases[] = {
        {1.0f, MouseButton::Left, "PlayerMelee", 10},  {0.45f, MouseButton::Left, "PlayerMelee", 5},
        {0.0f, MouseButton::Left, "PlayerMelee", 1},   {1.0f, MouseButton::Right, "PlayerSpell", 15},
        {0.45f, MouseButton::Right, "PlayerSpell", 7}, {0.5f, MouseButton::Right, "PlayerSpell", 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.bulletType) + " with multiplier " + std::to_string(c.cooldownMultiplier));
        freshWorld();
        GameDriver play;
        placeHero();
        givePowerUp(1.0f, c.cooldownMultiplier, 0, 0, 0);

        play.click(c.button);
        // 3 × interval + 1 steps take in exactly four attacks: the one at step 1 and three
        // intervals after it.
        const std::vector<int> attacks = stepsCreating(play, c.bulletType, 3 * c.interval + 1);

        EXPECT_EQ(attacks, (std::vector<int>{1, 1 + c.interval, 1 + 2 * c.interval, 1 + 3 * c.interval}));
    }
}

TEST_F(PlayerTest, ASpellFliesTowardsTheReticleAtATenthOfTheDistancePerStep)
{
    struct Case
    {
        const char* name;
        Vector reticle; // on screen; the view's corner is at (0, 0)
        Vector velocity;
    };
    // With the view's corner at (0, 0), screen and world places match: from the hero at (40, 12),
    // the reticle at (50, 20) is (10, 8) away, giving (1, 0.8), and (0, 0) is (-40, -12) away,
    // giving (-4, -1.2).
    const Case cases[] = {
        {"down and right", Vector(50, 20), Vector(1, 0.8f)},
        {"far to the left, not normalised", Vector(0, 0), Vector(-4, -1.2f)},
        {"on the hero: stays where cast", HERO_PLACE, Vector(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver play;
        placeHero();
        // The step lets the reticle follow the mouse before the cast aims at it.
        play.moveMouse(c.reticle);
        play.step();

        play.click(MouseButton::Right);
        play.step();

        const Bullet* spell = onlyBullet("PlayerSpell");
        ASSERT_NE(spell, nullptr);
        EXPECT_EQ(spriteLabel(spell), "Bullet1");
        EXPECT_NEAR(spell->getVelocity().getX(), c.velocity.getX(), 1e-5f);
        EXPECT_NEAR(spell->getVelocity().getY(), c.velocity.getY(), 1e-5f);
        // The creation step and 29 more make 30 moves: in the first case the spell ends at (40 +
        // 30, 12 + 24) = (70, 36).
        play.steps(29);
        // No lifetime: it flies on past the reticle at the same velocity
        EXPECT_NEAR(spell->getPosition().getX(), HERO_PLACE.getX() + 30 * c.velocity.getX(), 1e-3f);
        EXPECT_NEAR(spell->getPosition().getY(), HERO_PLACE.getY() + 30 * c.velocity.getY(), 1e-3f);
    }
}

TEST_F(PlayerTest, TheStrokeReachesAnEnemyStandingRightNextToTheHero)
{
    struct Case
    {
        const char* name;
        Key facing;
        float enemySide;
    };
    const Case cases[] = {
        {"on the right, facing right", Key::D, 3},
        {"on the left, facing left", Key::A, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver play;
        const Player* hero = placeHero();
        face(play, c.facing);
        const Vector heroAt = hero->getPosition();
        const auto* enemy =
            new Enemy(static_cast<int>(heroAt.getX() + c.enemySide), static_cast<int>(heroAt.getY()), 0, 0, 10);

        play.click(MouseButton::Left);
        play.step();
        // A stroke of damage 4 takes the enemy from 10 to 6; in the next step the stroke is still
        // alive but does not hit again.
        EXPECT_EQ(enemy->getHealth(), 6);
        play.step();
        EXPECT_EQ(enemy->getHealth(), 6) << "one stroke hits once";
        // The standing enemy beside the hero has not cost it any health.
        EXPECT_EQ(hero->getHealth(), 5);
    }
}

TEST_F(PlayerTest, TheStrokeHitsAGnatSittingOnTheHeroAndAnEnemyTouchingItsSides)
{
    enum class Foe : int
    {
        Gnat = 0,
        Enemy,
    };
    struct Case
    {
        const char* name;
        Key facing;
        Foe foe;
        Vector offset; // from the hero, mirrored when the hero faces left
        bool struck;
    };
    const Case cases[] = {
        {"a gnat on the hero's back edge", Key::D, Foe::Gnat, Vector(-2, 0), true},
        {"a gnat on the hero's back half", Key::D, Foe::Gnat, Vector(-1, 0), true},
        {"a gnat right on the hero", Key::D, Foe::Gnat, Vector(0, 0), true},
        {"a gnat on the hero's front edge", Key::D, Foe::Gnat, Vector(2, 0), true},
        {"a gnat on the hero's back, a row up", Key::D, Foe::Gnat, Vector(-2, -1), true},
        {"a gnat on the hero, a row down", Key::D, Foe::Gnat, Vector(0, 1), true},
        {"a gnat on the hero's back, facing left", Key::A, Foe::Gnat, Vector(-2, 0), true},
        {"a gnat on the hero, a row up, facing left", Key::A, Foe::Gnat, Vector(1, -1), true},
        {"a gnat three rows above, not on the hero", Key::D, Foe::Gnat, Vector(0, -3), false},
        {"an enemy touching the front", Key::D, Foe::Enemy, Vector(3, 0), true},
        {"an enemy touching the front, facing left", Key::A, Foe::Enemy, Vector(3, 0), true},
        {"an enemy overlapping the front, a row down", Key::D, Foe::Enemy, Vector(2, 1), true},
        {"an enemy touching the back", Key::D, Foe::Enemy, Vector(-3, 0), true},
        {"an enemy seven cells clear of the hero's front", Key::D, Foe::Enemy, Vector(10, 0), true},
        {"an enemy eight cells clear, at the stroke's very end", Key::D, Foe::Enemy, Vector(11, 0), true},
        {"an enemy beyond the reach", Key::D, Foe::Enemy, Vector(12, 0), false},
        {"an enemy two rows below", Key::D, Foe::Enemy, Vector(0, 2), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver play;
        const Player* hero = placeHero();
        face(play, c.facing);
        const Vector heroAt = hero->getPosition();
        const float side = c.facing == Key::A ? -1.0f : 1.0f;
        // Facing left flips x only, so the case offset (-2, 0) puts the foe two cells to the right
        // of the hero.
        const Vector foeAt = heroAt + Vector(side * c.offset.getX(), c.offset.getY());
        const Enemy* enemy = nullptr;
        if (c.foe == Foe::Gnat)
            new Gnat;
        else
            enemy = new Enemy(static_cast<int>(foeAt.getX()), static_cast<int>(foeAt.getY()), 0, 0, 10);
        // A gnat is built with no place and is of type Enemy, so as the only Enemy it is moved to
        // foeAt; an Enemy is moved to where it already stands.
        firstOfType("Enemy")->setPosition(foeAt);

        play.click(MouseButton::Left);
        play.letGo(MouseButton::Left);
        play.steps(2);

        // A struck gnat is gone from the world, while a struck enemy of 10 health drops to 6.
        if (c.foe == Foe::Gnat)
            EXPECT_EQ(countOfType("Enemy"), c.struck ? 0 : 1);
        else
            EXPECT_EQ(enemy->getHealth(), c.struck ? 6 : 10);
    }
}

TEST_F(PlayerTest, AGnatHomingInFromBehindFallsToAHeldSwordAtItsFirstTouch)
{
    struct Case
    {
        const char* name;
        Vector offset;
    };
    const Case cases[] = {
        {"straight from behind", Vector(-20, 0)},
        {"from behind and above", Vector(-16, -8)},
        {"from below", Vector(0, 12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver play;
        const Player* hero = placeHero();
        new Gnat;
        firstOfType("Enemy")->setPosition(hero->getPosition() + c.offset);

        // The hero faces right and holds the sword down while the gnat closes in
        play.click(MouseButton::Left);
        // Sixty steps bound the wait; a gnat never struck ends the loop at the limit and fails the
        // first check below.
        const int limit = 60;
        int steps = 0;
        while (countOfType("Enemy") > 0 && steps < limit)
        {
            play.step();
            ++steps;
        }
        play.letGo(MouseButton::Left);

        EXPECT_LT(steps, limit) << "the gnat is struck";
        // Health 4 or 5 means at most one touch landed before the held sword killed the gnat.
        EXPECT_GE(hero->getHealth(), 4) << "it touches the hero once at most";
    }
}

TEST_F(PlayerTest, OnlyEnemiesAndTheirShotsHurtTheHero)
{
    struct Case
    {
        const char* toucher;
        int health;
    };
    // Only Enemy and EnemyBullet take the hero from 5 to 4; the Boss's touch and every other type
    // leave its health and the display at 5.
    const Case cases[] = {
        {"Enemy", 4},       {"EnemyBullet", 4}, {"Boss", 5},    {"Wall", 5},   {"Door", 5},
        {"PlayerSpell", 5}, {"PlayerMelee", 5}, {"PowerUp", 5}, {"Button", 5}, {"Tile", 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toucher);
        freshWorld();
        GameDriver play;
        const Player* hero = placeHero();
        const PlayerHud hud;
        hud.getHpView()->setValue(hero->getHealth());
        sendToucher(hero, c.toucher);

        play.step();

        EXPECT_EQ(hero->getHealth(), c.health);
        EXPECT_EQ(hud.getHpView()->getValue(), c.health);
    }
}

TEST_F(PlayerTest, TwoEnemiesTouchingInTheSameStepCostOneHealth)
{
    const Player* hero = placeHero();
    new Enemy(44, 12, -1, 0, 10);
    new Enemy(36, 12, 1, 0, 10);

    // Both enemies move onto the hero in this one step, yet only one health is lost, not two.
    driver.step();

    EXPECT_EQ(hero->getHealth(), 4);
}

TEST_F(PlayerTest, AfterAHitTheHeroIsProtectedForElevenMoreSteps)
{
    struct Case
    {
        int stepsApart;
        int health;
    };
    // A second touch one to eleven steps after the first is ignored; at twelve or more steps apart
    // it costs another health.
    const Case cases[] = {{1, 4}, {11, 4}, {12, 3}, {20, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stepsApart) + " steps apart");
        freshWorld();
        GameDriver play;
        const Player* hero = placeHero();
        const PlayerHud hud;
        hud.getHpView()->setValue(hero->getHealth());
        sendToucher(hero, "Enemy");
        play.step();
        // With the step above, the second touch's step comes stepsApart steps after the first
        // touch's step.
        play.steps(c.stepsApart - 1);

        sendToucher(hero, "EnemyBullet");
        play.step();

        EXPECT_EQ(hero->getHealth(), c.health);
        EXPECT_EQ(hud.getHpView()->getValue(), c.health);
    }
}

TEST_F(PlayerTest, AtZeroHealthTheLostScreenStartsAndTheHeroGoesWithTheNextUpdate)
{
    const TempFolder folder;
    vp::LogManager::getInstance().startUp();
    const Player* hero = placeHero();
    const PlayerHud hud;
    hud.getHpView()->setValue(hero->getHealth());
    // Health -4 leaves one of the hero's five, so the next harmful touch is the last.
    givePowerUp(1.0f, 1.0f, 0, -4, 0);
    ASSERT_EQ(hero->getHealth(), 1);

    sendToucher(hero, "Enemy");
    driver.step();

    EXPECT_EQ(hero->getHealth(), 0);
    EXPECT_EQ(hud.getHpView()->getValue(), 0);
    // The losing hit makes the GameOver object in that same step, while the hero and its reticle
    // stay until the next update.
    ASSERT_EQ(countOfType("GameOver"), 1);
    EXPECT_EQ(spriteLabel(firstOfType("GameOver")), "GameOver");
    EXPECT_EQ(countOfType("Player"), 1);
    EXPECT_EQ(countOfType("Reticle"), 1);

    // The next step's update deletes the hero, which logs Player destroyed, and the reticle goes
    // with it.
    driver.step();
    EXPECT_EQ(countOfType("Player"), 0);
    EXPECT_EQ(countOfType("Reticle"), 0);
    EXPECT_EQ(countOfType("GameOver"), 1);

    vp::LogManager::getInstance().shutDown();
    // The loop's own line opens each step
    EXPECT_EQ(TempFolder::read("vesperine.log"), "In loop\nIn loop\nPlayer destroyed\n");
}

TEST_F(PlayerTest, TheReticleQueuedBeforeTheHeroIsDeletedOnce)
{
    // The hero's destructor queues its reticle, which the same update has already deleted
    const TempFolder folder;
    vp::LogManager::getInstance().startUp();
    Player* hero = placeHero();
    Object* reticle = firstOfType("Reticle");
    ASSERT_NE(reticle, nullptr);
    WorldManager::getInstance().markForDelete(reticle);
    WorldManager::getInstance().markForDelete(hero);
    // Called directly rather than through the loop, so no In loop line is logged; this update
    // deletes both objects.
    WorldManager::getInstance().update();
    EXPECT_TRUE(WorldManager::getInstance().objectsOfType("all").isEmpty());
    // A further update finds nothing left to delete and adds no line.
    WorldManager::getInstance().update();

    vp::LogManager::getInstance().shutDown();
    EXPECT_EQ(TempFolder::read("vesperine.log"), "Player destroyed\n");
}

TEST_F(PlayerTest, EveryKeyboardEventToTheHeroIsLoggedOnce)
{
    const TempFolder folder;
    vp::LogManager::getInstance().startUp();
    placeHero();

    driver.press(Key::D); // pressed, then held: two events
    driver.step();
    driver.step();          // held: one
    driver.release(Key::D); // one
    driver.press(Key::Z);
    driver.release(Key::Z); // two, the key the hero ignores included
    driver.moveMouse(Vector(3, 3));
    driver.click(MouseButton::Left); // mouse events are not logged
    driver.step();

    vp::LogManager::getInstance().shutDown();
    // The loop's own line opens each step; then one line per keyboard event the hero got
    const std::string got = "Got keyboard event in player\n";
    EXPECT_EQ(TempFolder::read("vesperine.log"),
              "In loop\n" + got + got + "In loop\n" + got + "In loop\n" + got + got + got);
}

TEST_F(PlayerTest, QHeldDuringPlayEndsTheGame)
{
    struct Case
    {
        KeyboardAction action;
        bool over;
    };
    const Case cases[] = {
        {KeyboardAction::Pressed, false}, {KeyboardAction::Released, false}, {KeyboardAction::Down, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.action));
        freshWorld();
        placeHero();
        EventKeyboard q;
        q.setKey(Key::Q);
        q.setKeyboardAction(c.action);

        // Sent straight to the world's objects with no step; only the held action sets game over.
        WorldManager::getInstance().onEvent(&q);

        EXPECT_EQ(GameManager::getInstance().getGameOver(), c.over);
    }
}

TEST_F(PlayerTest, PowerUpMultipliersAreReplacedNotMultiplied)
{
    placeHero();
    givePowerUp(2.0f, 1.0f, 0, 0, 0);
    // The second power-up's 2 replaces the first's instead of multiplying to 4, so damage is 4 × 2
    // = 8, not 16.
    givePowerUp(2.0f, 1.0f, 0, 0, 0);

    driver.click(MouseButton::Left);
    driver.step();

    const Bullet* stroke = onlyBullet("PlayerMelee");
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->getDamage(), 8);
}

// The sounds are checked with a long recording under their labels, so no check races a short effect
class PlayerAudio : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // GTEST_SKIP in SetUp skips the test body as well.
        if (!audioDeviceOpen())
            GTEST_SKIP() << "no audio device";
    }
};

TEST_F(PlayerAudio, AStrokePlaysSword)
{
    const SoundProbe sword("Sword", "sounds/sword.wav");
    placeHero();
    driver.click(MouseButton::Left);
    driver.step();

    EXPECT_TRUE(sword.playing());
}

TEST_F(PlayerAudio, OnlyACastSpellPlaysSpell)
{
    const SoundProbe spell("Spell", "sounds/magic-spell.wav");
    const Player* hero = placeHero();
    givePowerUp(1.0f, 1.0f, -4, 0, 0);
    driver.click(MouseButton::Right);
    driver.letGo(MouseButton::Right);
    driver.step();
    ASSERT_EQ(hero->getSpells(), 0);
    EXPECT_TRUE(spell.playing());
    // Stopped so that the later check can only see a new play.
    spell.stop();
    // Twenty steps are longer than the fifteen-step cooldown.
    driver.steps(20);

    driver.click(MouseButton::Right);
    driver.step();

    // With no spells left, the click casts nothing and so plays no sound.
    EXPECT_FALSE(spell.playing());
}

TEST_F(PlayerAudio, AHarmfulTouchPlaysDamageAndDeathPlaysPlayerDeath)
{
    const SoundProbe damage("Damage", "sounds/damage.wav");
    const SoundProbe death("PlayerDeath", "sounds/player-death.wav");
    const Player* hero = placeHero();
    // A wall's touch does no harm and plays nothing.
    sendToucher(hero, "Wall");
    driver.step();
    EXPECT_FALSE(damage.playing());

    sendToucher(hero, "Enemy");
    driver.step();
    EXPECT_TRUE(damage.playing());
    EXPECT_FALSE(death.playing());

    // Health 4 minus 3 leaves 1; the twelve steps take the bullet's touch past the eleven
    // protected steps after the enemy's hit, so it takes the last health.
    givePowerUp(1.0f, 1.0f, 0, -3, 0);
    driver.steps(12);
    sendToucher(hero, "EnemyBullet");
    driver.step();
    EXPECT_EQ(hero->getHealth(), 0);
    EXPECT_TRUE(death.playing());
}
