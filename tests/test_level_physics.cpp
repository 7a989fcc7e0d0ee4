#include "tests/test_level_fixture.h"

namespace {
// A plain 32 x 32 object over the icon sheet, owned by the test.
struct Body {
    std::unique_ptr<CPhySprite> sprite;
    Body(CLevel& level, s16 x, s16 y, s16 size = 32)
        : sprite(new CPhySprite(level.imageBank->objectIconImage, level.target, size, size, x, y, 0, 0, &level)) {}
    CPhySprite* operator->() { return sprite.get(); }
};
}

TEST(PhysicsStep, GravityArrivesAtItsRate) {
    LevelFixture level;
    struct Case { u8 rate; std::vector<int> vyAfterEachUpdate; } cases[] = {
        {30, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4}},
        {10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {100, {1, 2, 3}},
        {0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Body body(*level, 0, 0);
        body->gravityRate = c.rate;
        std::vector<int> seen;
        for (size_t i = 0; i < c.vyAfterEachUpdate.size(); ++i) {
            body->PhysicsStep();
            seen.push_back(body->vy);
        }
        EXPECT_EQ(c.vyAfterEachUpdate, seen) << (int)c.rate;
    }
    // Gravity never lifts the fall speed past its limit.
    Body falling(*level, 0, 0);
    falling->gravityRate = 100;
    falling->vy = 14;
    falling->PhysicsStep();
    EXPECT_EQ(15, falling->vy);
    falling->PhysicsStep();
    EXPECT_EQ(15, falling->vy);
    EXPECT_EQ(1, falling->gravityTick);
}

TEST(PhysicsStep, FrictionTakesAUnitEveryTenthGroundedUpdateDownToZero) {
    LevelFixture level;
    for (s8 start : {5, -3}) {
        Body body(*level, 0, 0);
        body->maxSpeedX = 10;
        body->vx = start;
        body->grounded = 1;
        std::vector<int> changedAt;
        s8 previous = start;
        for (int update = 1; update <= 70; ++update) {
            body->PhysicsStep();
            if (body->vx != previous)
                changedAt.push_back(update);
            previous = body->vx;
            ASSERT_EQ(1, body->grounded);
        }
        EXPECT_EQ(0, body->vx) << (int)start;
        std::vector<int> expected;
        for (int i = 1; i <= (start > 0 ? start : -start); ++i)
            expected.push_back(10 * i);
        EXPECT_EQ(expected, changedAt) << (int)start;
    }
    // Not grounded: no friction accumulates, the remainder is kept.
    Body air(*level, 0, 0);
    air->vx = 1;
    air->frictionAccumulator = 95;
    for (int i = 0; i < 20; ++i)
        air->PhysicsStep();
    EXPECT_EQ(1, air->vx);
    EXPECT_EQ(95, air->frictionAccumulator);

    // A walker that adds its velocity before every step stands still in every tenth update.
    Body walker(*level, 0, 0);
    walker->grounded = 1;
    std::vector<int> still;
    for (int update = 1; update <= 30; ++update) {
        walker->AddVelocityX(-1);
        walker->PhysicsStep();
        if (walker->vx == 0)
            still.push_back(update);
    }
    EXPECT_EQ((std::vector<int>{10, 20, 30}), still);
}

TEST(PhysicsStep, GroundedSurvivesOnlySlowFalls) {
    LevelFixture level;
    struct Case { s8 vy; u8 expected; } cases[] = {{-1, 0}, {0, 1}, {5, 1}, {6, 0}, {-128, 0}, {127, 0}};
    for (const Case& c : cases) {
        Body body(*level, 0, 0);
        body->grounded = 1;
        body->vy = c.vy;
        body->PhysicsStep();
        EXPECT_EQ(c.expected, body->grounded) << (int)c.vy;
    }
}

TEST(PhysicsVelocity, ClampsHorizontallyAndJumpsThreeTwoOne) {
    LevelFixture level;
    Body body(*level, 0, 0);
    body->maxSpeedX = 2;
    struct Case { s8 vx, delta, expected; } cases[] = {{2, 1, 2}, {-2, 1, -1}, {5, 0, 2}, {-5, 0, -2}, {0, -3, -2}};
    for (const Case& c : cases) {
        body->vx = c.vx;
        body->AddVelocityX(c.delta);
        EXPECT_EQ(c.expected, body->vx) << (int)c.vx << "+" << (int)c.delta;
    }
    body->vy = 127;
    body->AddVelocityY(1);
    EXPECT_EQ(-128, body->vy);  // wraps, no limit

    body->vy = 0;
    EXPECT_EQ(1, body->StartJump(3));
    EXPECT_EQ(-3, body->vy);
    EXPECT_EQ(1, body->JumpStep());
    EXPECT_EQ(-5, body->vy);
    EXPECT_EQ(1, body->JumpStep());
    EXPECT_EQ(-6, body->vy);
    EXPECT_EQ(0, body->JumpStep());
    EXPECT_EQ(-6, body->vy);
    EXPECT_EQ(0, body->jumpImpulse);
    body->jumpImpulse = -4;
    EXPECT_EQ(0, body->JumpStep());
    EXPECT_EQ(0, body->jumpImpulse);
}

TEST(PhysicsAnimate, AdvancesEveryDelayAndWraps) {
    LevelFixture level;
    SDL_Surface* sheet = MakeSurface(320, 64);
    CPhySprite sprite(sheet, level->target, 32, 32, 0, 0, 0, 0, level.get());
    EXPECT_EQ(10, sprite.framesPerRow);
    std::vector<int> columns;
    for (int i = 0; i < 100; ++i) {
        sprite.Animate(0);
        columns.push_back(sprite.frameColumn);
    }
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(((i + 1) / 10) % 10, columns[i]) << "call " << i + 1;
    for (int i = 0; i < 3; ++i)
        sprite.Animate(0);
    sprite.Animate(1);
    EXPECT_EQ(1, sprite.frameRow);
    EXPECT_EQ(0, sprite.frameColumn);
    EXPECT_EQ(4, sprite.animationTick);
    SDL_FreeSurface(sheet);
}

// Tile collision, traced through whole updates on small grids.
namespace {
const std::vector<TileKind> kTiles = {{'#', 8, 1}, {'_', 8, 2}, {'/', 2, 4}, {'^', 8, 3}};
}

TEST(PhysicsTiles, FallLandsOnTheFloor) {
    LevelFixture level;
    level->CreateEmpty(10, 10);  // floor tiles (8, 1) along row 9, top at y 288
    Body body(*level, 64, 250);
    body->vy = 10;
    body->Update();
    EXPECT_EQ(256, body->y);
    EXPECT_EQ(64, body->x);
    EXPECT_EQ(0, body->vy);
    EXPECT_EQ(1, body->grounded);
    EXPECT_EQ(1, body->hitVertical);
    EXPECT_EQ(0, body->hitHorizontal);
    EXPECT_EQ(250, body->previousY);

    // Resting exactly on the floor: not moved, grounded left as it was, until gravity pushes it in.
    Body resting(*level, 64, 256);
    resting->gravityRate = 10;
    for (int update = 1; update <= 9; ++update) {
        resting->Update();
        ASSERT_EQ(256, resting->y);
        ASSERT_EQ(0, resting->grounded);
        ASSERT_EQ(0, resting->hitVertical);
    }
    resting->Update();
    EXPECT_EQ(256, resting->y);
    EXPECT_EQ(1, resting->grounded);
    EXPECT_EQ(1, resting->hitVertical);
    EXPECT_EQ(0, resting->vy);
}

TEST(PhysicsTiles, JumpRisesThreeFiveSixThenCeilingStops) {
    LevelFixture level;
    BuildGrid(*level, {"....", "^^^^", "....", "....", "....", "....", "....", "....", "....", "####"}, kTiles);
    Body body(*level, 64, 256);
    body->grounded = 1;
    body->StartJump(3);
    std::vector<int> ys;
    for (int update = 0; update < 4; ++update) {
        body->Update();
        ys.push_back(body->y);
        body->JumpStep();
    }
    EXPECT_EQ((std::vector<int>{253, 248, 242, 236}), ys);
    EXPECT_EQ(0, body->grounded);
    // The ceiling row's bottom is y 64: the top probe two rows into it is pushed back below it.
    Body high(*level, 64, 70);
    high->vy = -8;
    high->Update();
    EXPECT_EQ(64, high->y);
    EXPECT_EQ(0, high->vy);
    EXPECT_EQ(1, high->hitVertical);
    EXPECT_EQ(0, high->grounded);
}

TEST(PhysicsTiles, WallStopsOnlyOncePenetrated) {
    LevelFixture level;
    BuildGrid(*level, {"....", "....", "...#", "...."}, kTiles);
    Body body(*level, 60, 64);
    body->maxSpeedX = 2;
    body->vx = 2;
    // Touching the wall's left column stops nothing; one pixel in, the object is pushed back.
    struct Step { int x, hit, vx; } steps[] = {{62, 0, 2}, {64, 0, 2}, {64, 1, 0}, {64, 0, 0}};
    for (const Step& step : steps) {
        body->Update();
        EXPECT_EQ(step.x, body->x);
        EXPECT_EQ(step.hit, body->hitHorizontal) << step.x;
        EXPECT_EQ(step.vx, body->vx) << step.x;
        EXPECT_EQ(0, body->hitVertical);
    }
}

TEST(PhysicsTiles, ClimbsARisingSlope) {
    LevelFixture level;
    // A slope in row 2 of column 1 leads from the low floor (top 96) to the high floor (top 64).
    BuildGrid(*level, {"....", "....", "./__", "__.."}, kTiles);
    Body body(*level, 0, 64);
    body->frictionRate = 0;
    body->vx = 1;
    for (int x = 1; x <= 60; ++x) {
        body->Update();
        ASSERT_EQ(x, body->x);
        const int expectedY = x <= 16 ? 64 : (x <= 47 ? 80 - x : 32);
        ASSERT_EQ(expectedY, body->y) << "at x " << x;
        ASSERT_EQ(0, body->hitHorizontal) << "at x " << x;
        ASSERT_EQ(1, body->vx) << "at x " << x;
    }
    EXPECT_EQ(1, body->grounded);
}

TEST(PhysicsTiles, ProbesJustOutsideTheLevelUseColumnAndRowZero) {
    LevelFixture level;
    BuildGrid(*level, {"_...", "....", "....", "_..."}, kTiles);
    // The bottom probe sits at x + 16: up to 31 pixels left of the level it still finds column 0.
    struct Case { s16 x, y; s16 expectY; } cases[] = {
        {-47, 65, 64}, {-48, 65, 65}, {-16, 65, 64},
        // Above the level: the probe at y + 32 finds row 0 down to 31 pixels above it.
        {0, -63, -32}, {0, -64, -64},
    };
    for (const Case& c : cases) {
        Body body(*level, c.x, c.y);
        body->CollideWithTiles();
        EXPECT_EQ(c.expectY, body->y) << c.x << "," << c.y;
    }
}

TEST(PhysicsTiles, NarrowFrameProbesAsTwoPixelsWide) {
    LevelFixture level;
    BuildGrid(*level, {"....", "....", "....", "._.."}, kTiles);
    Body body(*level, 31, 96, 1);
    ASSERT_EQ(1, body->frameWidth);
    body->CollideWithTiles();
    EXPECT_EQ(95, body->y);  // probe at x + 1 = 32 lies in column 1
    EXPECT_EQ(1, body->grounded);
}

TEST(PhysicsTiles, ScreenCoordinateObjectsConvertThroughTheLevel) {
    LevelFixture level;
    BuildGrid(*level, {"....", "....", "....", "...."}, kTiles);
    CTile* floor = new CTile(level->image, level->target, 32, 32, 96, 96, 8, 2);
    level->SetTile(3, 3, floor);
    level->SetPosition(-64, -32);
    Body body(*level, 30, 36);
    body->inLevelCoordinates = 0;
    body->CollideWithTiles();
    EXPECT_EQ(32, body->y);  // level bottom 100 pushed to the tile top 96, back on the screen
    EXPECT_EQ(30, body->x);
    EXPECT_EQ(1, body->grounded);
    // A probe above the screen's top edge finds nothing, though the level reaches up there.
    CTile* high = new CTile(level->image, level->target, 32, 32, 96, 0, 8, 2);
    level->SetTile(3, 0, high);
    Body above(*level, 30, -40);
    above->inLevelCoordinates = 0;
    above->CollideWithTiles();
    EXPECT_EQ(-40, above->y);
    EXPECT_EQ(0, above->hitVertical);
    // The same place in level coordinates does find it.
    Body inLevel(*level, 94, -8);
    inLevel->CollideWithTiles();
    EXPECT_EQ(-32, inLevel->y);
}

TEST(PhysicsTiles, FallingBelowTheLevelKillsOnlyPastItsHeight) {
    LevelFixture level;
    BuildGrid(*level, {"....", "....", "....", "...."}, kTiles);
    Body body(*level, 0, 127);
    body->vy = 1;
    body->Update();
    EXPECT_EQ(128, body->y);
    EXPECT_EQ(1, body->alive);
    body->Update();
    EXPECT_EQ(129, body->y);
    EXPECT_EQ(0, body->alive);
    EXPECT_EQ(0, body->Kill());
}
