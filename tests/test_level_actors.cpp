/*
 * Runs the squid monster, laser bolt and goal on small levels built through LevelFixture,
 * CreateEmpty or BuildGrid. The New helpers build each actor from the level's image and sound
 * banks, using 32 x 32 frames (8 x 4 for bolts) and a magenta color key for squids and bolts. Most
 * tests call Update directly on one actor and check its position, frame row and column, and its
 * alive, dying and hidden flags. The bolt-hit tests go through UpdateObjects instead, so the order
 * in which objects are listed decides what a bolt can find. Sound is measured with SDL_mixer's
 * Mix_Playing, and Mix_HaltChannel clears the channels around each check.
 */
#include "gameplay/GoalObject.h"
#include "gameplay/LaserBullet.h"
#include "gameplay/SquidMonster.h"
#include "tests/test_level_fixture.h"

namespace {
// '#' places picture 8 with type 1 and '_' places picture 8 with type 2, the type the
// collision-type tests give a floor row.
const std::vector<TileKind> kTiles = {{'#', 8, 1}, {'_', 8, 2}};

// The caller owns the squid unless it passes it to the level with AddObject; the tests here hold
// it either in a unique_ptr or in the level's list.
CSquidMonster* NewSquid(CLevel& level, s16 x, s16 y) {
    CSquidMonster* squid = new CSquidMonster(level.imageBank->squidImage, level.target, 32, 32, x, y, 0, 0, &level,
                                             level.soundBank->splatSound);
    squid->SetColorKey(255, 0, 255);
    return squid;
}

CLaserBullet* NewBolt(CLevel& level, s16 x, s16 y, u8 right) {
    CLaserBullet* bolt = new CLaserBullet(level.imageBank->laserImage, level.target, 8, 4, x, y, 0, 0, &level, right);
    bolt->SetColorKey(255, 0, 255);
    return bolt;
}

// Reach reports completion through the pointer to level.levelComplete passed here.
CGoalObject* NewGoal(CLevel& level, s16 x, s16 y) {
    return new CGoalObject(level.imageBank->goalImage, level.target, 32, 32, x, y, 0, 0, &level,
                           &level.levelComplete);
}
}

TEST(SquidMonster, StartsFacingLeftAndWalksAPixelAtATime) {
    LevelFixture level;
    level->CreateEmpty(20, 10);  // floor along row 9, top at 288
    std::unique_ptr<CSquidMonster> squid(NewSquid(*level, 320, 256));
    EXPECT_EQ(1, squid->hostile);
    EXPECT_EQ(0, squid->facingRight);
    EXPECT_EQ(3, squid->GetDamage());
    EXPECT_EQ(10, squid->framesPerRow);
    // The walking delay is 2. The dying animation checked below switches to a delay of 8.
    EXPECT_EQ(2, squid->animationDelay);
    // Settle onto the floor, then watch ten updates: nine steps left, one standstill.
    for (int i = 0; i < 25; ++i)
        squid->Update();
    // Twenty-five settling updates leave the squid at rest on the floor: y 256 is the floor top of
    // 288 minus the squid's 32-pixel height.
    const s16 before = squid->x;
    int moves = 0;
    for (int i = 0; i < 10; ++i) {
        const s16 x = squid->x;
        squid->Update();
        ASSERT_GE(x, squid->x);
        ASSERT_LE(x - squid->x, 1);
        moves += x - squid->x;
        ASSERT_EQ(256, squid->y);
        ASSERT_EQ(0, squid->frameRow);
    }
    EXPECT_EQ(9, moves);
    EXPECT_EQ(before - 9, squid->x);
    EXPECT_EQ(1, squid->grounded);
    EXPECT_EQ(1, squid->alive);
}

TEST(SquidMonster, TurnsAtAWallAfterThePush) {
    LevelFixture level;
    BuildGrid(*level, {"........", "........", "..#.....", "________"}, kTiles);
    std::unique_ptr<CSquidMonster> squid(NewSquid(*level, 92, 64));
    // The left probe (x + 8) enters the wall's right face at x 87 and is pushed back to 88.
    int turnedAt = -1;
    // Twelve updates are ample, because five one-pixel steps take the squid from x 92 to 87, where
    // its left probe enters the wall.
    for (int update = 1; update <= 12 && turnedAt < 0; ++update) {
        squid->Update();
        ASSERT_GE(squid->x, 88);
        if (squid->facingRight) {
            turnedAt = update;
            EXPECT_EQ(88, squid->x);
            EXPECT_EQ(1, squid->hitHorizontal);
            EXPECT_EQ(0, squid->vx);
            EXPECT_EQ(0, squid->frameRow);  // the new direction shows from the next update
        }
    }
    ASSERT_GT(turnedAt, 0);
    // frameRow changes to 1, the right-facing walk row, only in the update after the turn.
    squid->Update();
    EXPECT_EQ(1, squid->frameRow);
    EXPECT_EQ(1, squid->facingRight);
    squid->Update();
    squid->Update();
    // Two more updates carry it right of 88, so the turn holds and the squid walks away from the
    // wall.
    EXPECT_GT(squid->x, 88);
}

TEST(SquidMonster, DiesWithOneSplatAndEndsSeventyTwoUpdatesLater) {
    LevelFixture level;
    level->CreateEmpty(20, 10);
    std::unique_ptr<CSquidMonster> squid(NewSquid(*level, 320, 256));
    for (int i = 0; i < 5; ++i)
        squid->Update();
    // Halting every channel first means the splat is the only sound that Mix_Playing can count.
    Mix_HaltChannel(-1);
    ASSERT_EQ(0, Mix_Playing(-1));
    squid->health = -1;  // a bolt's hit
    // The update that sees health at or below zero starts the dying state, plays the splat once
    // and restarts the animation at column 0 with tick 0.
    squid->Update();
    EXPECT_EQ(1, squid->dying);
    EXPECT_EQ(1, Mix_Playing(-1));
    EXPECT_EQ(0, squid->frameColumn);
    EXPECT_EQ(0, squid->animationTick);
    // Kill on a squid that is already dying returns -1 and starts no second sound.
    EXPECT_EQ(-1, squid->Kill());
    EXPECT_EQ(1, Mix_Playing(-1));

    // The next update switches to dying row 2, the left-facing row (the right-facing dying row is
    // 3), with the slower delay of 8.
    squid->Update();
    EXPECT_EQ(2, squid->frameRow);
    EXPECT_EQ(0, squid->frameColumn);
    EXPECT_EQ(8, squid->animationDelay);
    int lastAlive = 1;
    // Updates the squid until it is gone, at most 80 times. lastAlive holds the last update count,
    // counted from the killing update, in which the squid was still alive.
    for (int after = 2; after <= 80 && squid->alive; ++after) {
        squid->Update();
        if (squid->alive)
            lastAlive = after;
        ASSERT_EQ(1, Mix_Playing(-1)) << "the splat is played only once";
    }
    EXPECT_EQ(0, squid->alive);
    EXPECT_EQ(71, lastAlive);  // gone in the 72nd update after the one that killed it
    // It ends on column 9, the last of the ten frames. Nine frame steps of eight updates each are
    // 72 updates, matching the count above.
    EXPECT_EQ(9, squid->frameColumn);
    // hidden is set one update after alive clears.
    squid->Update();
    EXPECT_EQ(1, squid->hidden);
    Mix_HaltChannel(-1);
}

TEST(SquidMonster, DyingSquidTurnsAtWallsKeepingItsColumn) {
    LevelFixture level;
    BuildGrid(*level, {"........", "........", "..#.....", "________"}, kTiles);
    std::unique_ptr<CSquidMonster> squid(NewSquid(*level, 92, 64));
    // Zero health is enough to start dying, just as -1 was in the previous test.
    squid->health = 0;
    squid->Update();  // starts dying while still walking left
    ASSERT_EQ(1, squid->dying);
    for (int i = 0; i < 12 && !squid->facingRight; ++i)
        squid->Update();
    ASSERT_EQ(1, squid->facingRight);
    // The column at the turn is kept so that the animation carries on when the row changes from 2
    // to 3.
    const s16 column = squid->frameColumn;
    squid->Update();
    EXPECT_EQ(3, squid->frameRow);
    EXPECT_EQ(column, squid->frameColumn);
    Mix_HaltChannel(-1);
}

TEST(SquidMonster, FallingBelowTheLevelEndsItSilently) {
    LevelFixture level;
    BuildGrid(*level, {"....", "...."}, kTiles);
    Mix_HaltChannel(-1);
    // Two empty rows make the level 64 pixels tall. From y 60 with vy 4, the first update lands
    // exactly on 64, and the next one takes the squid out of the level.
    std::unique_ptr<CSquidMonster> squid(NewSquid(*level, 32, 60));
    squid->vy = 4;
    squid->Update();
    EXPECT_EQ(1, squid->alive);
    EXPECT_EQ(64, squid->y);
    squid->Update();
    // Falling out ends the squid without the dying state and without the splat.
    EXPECT_EQ(0, squid->alive);
    EXPECT_EQ(0, squid->dying);
    EXPECT_EQ(0, Mix_Playing(-1));
}

TEST(LaserBullet, GainsSpeedUpToFourAndExpiresAfterAHundredUpdates) {
    LevelFixture level;
    BuildGrid(*level, std::vector<std::string>(3, std::string(60, '.')), kTiles);
    // Each update raises vx by one, up to a cap of 4, and then moves by the new speed. From -2 the
    // steps are therefore -1, 0, 1, 2, 3, 4.
    struct Case { s8 startVx; std::vector<int> steps; } cases[] = {
        {0, {1, 2, 3, 4, 4, 4}}, {-1, {0, 1, 2, 3, 4, 4}}, {-2, {-1, 0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        std::unique_ptr<CLaserBullet> bolt(NewBolt(*level, 100, 40, 1));
        bolt->vx = c.startVx;
        std::vector<int> steps;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const s16 x = bolt->x;
            bolt->Update();
            steps.push_back(bolt->x - x);
            ASSERT_EQ(40, bolt->y);
            ASSERT_EQ(0, bolt->frameRow);
        }
        EXPECT_EQ(c.steps, steps) << (int)c.startVx;
    }
    // A bolt fired left with vx 0 moves -1 on its first update, shows frame row 1 and has no
    // gravity.
    std::unique_ptr<CLaserBullet> left(NewBolt(*level, 1000, 40, 0));
    left->Update();
    EXPECT_EQ(999, left->x);
    EXPECT_EQ(1, left->frameRow);
    EXPECT_EQ(0, left->gravityRate);

    std::unique_ptr<CLaserBullet> bolt(NewBolt(*level, 0, 40, 1));
    bolt->vy = 3;  // never applied
    // The bolt stays alive and visible through update 99, and the hundredth update ends and hides
    // it.
    for (int update = 1; update < 100; ++update) {
        bolt->Update();
        ASSERT_EQ(1, bolt->alive) << update;
        ASSERT_EQ(0, bolt->hidden);
    }
    EXPECT_EQ(40, bolt->y);
    bolt->Update();
    EXPECT_EQ(0, bolt->alive);
    EXPECT_EQ(1, bolt->hidden);
}

TEST(LaserBullet, StopsAtAWallOnlyWhenPushedAndOnAFloor) {
    LevelFixture level;
    // The wall cell is column 3, starting at x 96, and the floor is row 2, covering y 64 to 95.
    BuildGrid(*level, {"...#", "....", "____"}, kTiles);
    // The right probe (x + 8) touching the wall's left column stops nothing.
    std::unique_ptr<CLaserBullet> touching(NewBolt(*level, 84, 10, 1));
    // vx 3 becomes 4 during the update, so x 84 moves to 88 and the probe at x + 8 lands on 96,
    // the wall's first column.
    touching->vx = 3;
    touching->Update();
    EXPECT_EQ(88, touching->x);
    EXPECT_EQ(0, touching->hitHorizontal);
    EXPECT_EQ(1, touching->alive);
    // One pixel further in, it is pushed back and dies in that update.
    std::unique_ptr<CLaserBullet> bolt(NewBolt(*level, 85, 10, 1));
    // From 85 the same step reaches 89, which puts the probe at 97. The bolt is pushed back to 88,
    // which sets hitHorizontal and ends it.
    bolt->vx = 3;
    bolt->Update();
    EXPECT_EQ(88, bolt->x);
    EXPECT_EQ(10, bolt->y);
    EXPECT_EQ(1, bolt->hitHorizontal);
    EXPECT_EQ(0, bolt->alive);
    EXPECT_EQ(1, bolt->hidden);

    // A bottom probe inside the floor row lifts the bolt: that ends it too.
    std::unique_ptr<CLaserBullet> low(NewBolt(*level, 10, 62, 1));
    // The bolt is lifted from y 62 to y 60, so its four-pixel height ends right at the floor's top
    // at 64.
    low->Update();
    EXPECT_EQ(60, low->y);
    EXPECT_EQ(1, low->hitVertical);
    EXPECT_EQ(0, low->alive);
}

TEST(LaserBullet, HitsOnlyAHostileSquidListedBeforeIt) {
    LevelFixture level;
    level->CreateEmpty(20, 10);
    level->SetPosition(0, -100);  // the floor row on the screen, so the objects get listed
    // A squid on the floor and a bolt level with its middle; the squid's box is x + 8 to x + 24.
    CSquidMonster* squid = NewSquid(*level, 100, 256);
    // At y 270 the four-pixel bolt lies inside the squid's vertical span of 256 to 288.
    CLaserBullet* bolt = NewBolt(*level, 100, 270, 1);
    level->AddObject(squid);
    level->AddObject(bolt);
    // The squid is listed first, so when the bolt updates it finds the squid, sets its health to
    // -1 and dies in the same pass.
    level->UpdateObjects(1);
    EXPECT_EQ(-1, squid->health);
    EXPECT_EQ(0, bolt->alive);
    EXPECT_EQ(1, bolt->hidden);
    EXPECT_EQ(0, squid->dying);
    level->UpdateObjects(1);  // the squid notices in its own next update
    EXPECT_EQ(1, squid->dying);
    // The second pass removed the spent bolt and left only the squid.
    EXPECT_EQ(1u, level->objects.size());
    Mix_HaltChannel(-1);

    // A dying squid is flown through.
    CLaserBullet* through = NewBolt(*level, 100, 270, 1);
    level->AddObject(through);
    level->UpdateObjects(1);
    EXPECT_EQ(1, through->alive);
    EXPECT_EQ(-1, squid->health);
}

TEST(LaserBullet, SeesNothingListedAfterItAndIsShieldedByAGoal) {
    LevelFixture level;
    level->CreateEmpty(20, 10);
    level->SetPosition(0, -100);
    // Bolt first, squid second: the bolt's search happens before the squid is listed.
    CLaserBullet* early = NewBolt(*level, 100, 270, 1);
    CSquidMonster* squid = NewSquid(*level, 100, 256);
    level->AddObject(early);
    level->AddObject(squid);
    level->UpdateObjects(1);
    EXPECT_EQ(1, squid->health);
    EXPECT_EQ(1, early->alive);
    // Both objects are listed by the end of the pass, so only the order kept the bolt from finding
    // the squid.
    ASSERT_EQ(2u, level->visibleObjects.size());

    LevelFixture other;
    other->CreateEmpty(20, 10);
    other->SetPosition(0, -100);
    CGoalObject* goal = NewGoal(*other, 90, 256);
    CSquidMonster* shielded = NewSquid(*other, 100, 256);
    CLaserBullet* bolt = NewBolt(*other, 100, 270, 1);
    CLaserBullet* second = NewBolt(*other, 101, 270, 1);
    // The list order is goal, squid, bolt, second, and each bolt's search finds the goal first.
    for (CPhySprite* o : std::vector<CPhySprite*>{goal, shielded, bolt, second})
        other->AddObject(o);
    other->UpdateObjects(1);
    EXPECT_EQ(1, shielded->health);  // the goal came first in the list
    EXPECT_EQ(1, bolt->alive);
    EXPECT_EQ(1, second->alive);  // finds the goal too; bolts never hurt goals or bolts
    // A bolt that finds the goal does not complete the level.
    EXPECT_EQ(0, other->levelComplete);
}

TEST(GoalObject, AnimatesInPlaceAndCompletesTheLevel) {
    LevelFixture level;
    BuildGrid(*level, {"....", "...."}, kTiles);
    std::unique_ptr<CGoalObject> goal(NewGoal(*level, 40, 10));  // in mid-air
    EXPECT_EQ(10, goal->framesPerRow);
    std::vector<int> columns;
    for (int update = 1; update <= 200; ++update) {
        goal->Update();
        ASSERT_EQ(40, goal->x);
        ASSERT_EQ(10, goal->y);
        ASSERT_EQ(0, goal->frameRow);
        // The column advances every 10 updates and wraps after 10 frames: update 95 shows column 9
        // and update 105 shows column 0.
        ASSERT_EQ((update / 10) % 10, goal->frameColumn) << update;
    }
    EXPECT_EQ(1, goal->alive);
    goal->Reach();
    EXPECT_EQ(1, level->levelComplete);
    // Reaching the goal a second time leaves the flag at 1.
    goal->Reach();
    EXPECT_EQ(1, level->levelComplete);
}
