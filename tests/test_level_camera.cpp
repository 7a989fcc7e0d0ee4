/*
 * Tests the level's camera and its per-frame object pass. It covers Follow's scrolling, pull-back,
 * clamping and backdrop parallax, the visible list that UpdateObjects rebuilds, ApplyZoom's editor
 * rescaling, and where Draw puts tiles and objects. Each test builds a level through LevelFixture,
 * passing 1 where editor behaviour is wanted. It places the camera with SetPosition and reads the
 * level's fields directly. The camera is the level's x and y offset, negative when the view has
 * scrolled right or down.
 */
#include "tests/test_level_fixture.h"

namespace {
struct FollowCase {
    const char* name;
    s16 startX, startY;
    // This value is put into atHorizontalEdge before Follow runs. While it is set, the backdrops
    // do not move.
    u8 edgeBefore;
    // The screen point to follow; vx and vy are its speed.
    s16 cx, cy;
    s8 vx, vy;
    s16 expectX, expectY;
    u8 expectHEdge, expectVEdge;
    s16 far, middle, near;  // backdrop x afterwards, all from 0
};
}

// A 960 x 480 level on the 320 x 240 screen with margins 150 and 100: it may scroll between
// x -640 and 0 and y -240 and 0.
TEST(LevelCamera, FollowScrollsRecentresAndClamps) {
    // The margins sit 150 in from each side and 100 from the top and bottom. A point at x 170
    // moving right scrolls the camera by its speed. A still point outside the margins is pulled
    // back to the margin: cx 100 moves the camera from -300 to -250. Vertical moves never touch
    // the backdrops. A horizontal step moves the near, middle and far backdrops by the whole, half
    // and quarter of the step, rounded toward zero: 50 gives 50, 25, 12, and -5 gives -5, -2, -1.
    const FollowCase cases[] = {
        {"scroll right at the margin", -100, -100, 0, 170, 120, 2, 0, -102, -100, 0, 0, 0, -1, -2},
        {"inside the margins", -100, -100, 0, 169, 120, 2, 0, -100, -100, 0, 0, 0, 0, 0},
        {"on the margin without speed", -100, -100, 0, 170, 120, 0, 0, -100, -100, 0, 0, 0, 0, 0},
        {"scroll left at the margin", -100, -100, 0, 150, 120, -2, 0, -98, -100, 0, 0, 0, 1, 2},
        {"fast scroll moves the far layer", -100, -100, 0, 300, 120, 5, 0, -105, -100, 0, 0, -1, -2, -5},
        {"re-centre from the left", -300, -100, 0, 100, 120, 0, 0, -250, -100, 0, 0, 12, 25, 50},
        {"re-centre from the right", -300, -100, 0, 200, 120, 0, 0, -330, -100, 0, 0, -7, -15, -30},
        {"scroll down", -100, -100, 0, 160, 140, 0, 3, -100, -103, 0, 0, 0, 0, 0},
        {"scroll up", -100, -100, 0, 160, 100, 0, -3, -100, -97, 0, 0, 0, 0, 0},
        {"re-centre vertically from above", -100, -100, 0, 160, 50, 0, 0, -100, -50, 0, 0, 0, 0, 0},
        {"re-centre vertically from below", -100, -100, 0, 160, 200, 0, 0, -100, -160, 0, 0, 0, 0, 0},
        {"clamp at the right end", -630, -230, 0, 300, 200, 20, 20, -640, -240, 1, 1, -5, -10, -20},
        {"held exactly at the end", -640, -240, 0, 160, 120, 0, 0, -640, -240, 1, 1, 0, 0, 0},
        {"one pixel short of the end", -639, -239, 0, 160, 120, 0, 0, -639, -239, 0, 0, 0, 0, 0},
        {"clamp at the left end", -5, -5, 0, 40, 30, 0, 0, 0, 0, 1, 1, 27, 55, 110},
        {"edge flag keeps the backdrops", -100, -100, 1, 170, 120, 2, 0, -102, -100, 0, 0, 0, 0, 0},
        {"edge flag keeps the backdrops when re-centring", -300, -100, 1, 100, 120, 0, 0, -250, -100, 0, 0, 0, 0, 0},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture level;
        level->CreateEmpty(30, 15);
        level->SetPosition(c.startX, c.startY);
        level->atHorizontalEdge = c.edgeBefore;
        // The backdrops follow the step worked out before clamping. In "clamp at the left end" the
        // camera wants +110 and stops at 0, yet the backdrops move 110, 55, 27. The edge flags
        // only record that the camera ended on a limit.
        level->Follow(c.cx, c.cy, c.vx, c.vy);
        EXPECT_EQ(c.expectX, level->x);
        EXPECT_EQ(c.expectY, level->y);
        EXPECT_EQ(c.expectHEdge, level->atHorizontalEdge);
        EXPECT_EQ(c.expectVEdge, level->atVerticalEdge);
        EXPECT_EQ(c.far, level->farBackdrop->x);
        EXPECT_EQ(c.middle, level->middleBackdrop->x);
        EXPECT_EQ(c.near, level->nearBackdrop->x);
        EXPECT_EQ(0, level->farBackdrop->y);
    }
}

// Ten columns are exactly the 320-pixel screen width and five rows are 160 pixels, so there is no
// room to scroll. Follow keeps the camera at 0 and sets both flags on every call.
TEST(LevelCamera, SmallLevelsStayAtTheOriginWithBothFlags) {
    for (s16 columns : {10, 9}) {
        LevelFixture level;
        level->CreateEmpty(columns, 5);
        for (int update = 0; update < 3; ++update) {
            level->Follow(300, 200, 2, 2);
            EXPECT_EQ(0, level->x) << columns;
            EXPECT_EQ(0, level->y);
            EXPECT_EQ(1, level->atHorizontalEdge);
            EXPECT_EQ(1, level->atVerticalEdge);
        }
    }
}

TEST(LevelObjectPass, ListsObjectsInsideTheScreenWindowAndDeletesTheDead) {
    LevelFixture level(1);
    level->CreateEmpty(30, 15);
    level->SetPosition(-100, -50);
    // The window runs from 32 pixels left of and above the screen to its right and bottom edges.
    // With the camera at (-100, -50), an object at x 69 sits at screen x -31 and is listed, while
    // one at x 68 sits at -32 and is not.
    struct Case { s16 x, y; bool listed; } cases[] = {
        {68, 100, false},   // sx = -32
        {69, 100, true},    // sx = -31
        {419, 100, true},   // sx = 319
        {420, 100, false},  // sx = 320
        {200, 18, false},   // sy = -32
        {200, 19, true},
        {200, 289, true},   // sy = 239
        {200, 290, false},
    };
    std::vector<CPhySprite*> expected;
    for (const Case& c : cases) {
        CPhySprite* o = AddMarker(*level, OBJECT_GOAL, c.x, c.y);
        o->SetFrameSize(4, 4);  // the window ignores the frame size
        if (c.listed)
            expected.push_back(o);
    }
    // A null entry in objects is dropped by the pass rather than listed.
    level->objects.insert(level->objects.begin() + 2, (CPhySprite*)NULL);
    level->UpdateObjects(0);
    EXPECT_EQ(expected, level->visibleObjects);
    EXPECT_EQ(8u, level->objects.size());  // the null entry is gone

    // The killed object leaves both lists on the next pass, and the remaining visible objects keep
    // their order.
    expected[0]->Kill();
    CPhySprite* survivor = expected[1];
    level->UpdateObjects(0);
    ASSERT_EQ(3u, level->visibleObjects.size());
    EXPECT_EQ(survivor, level->visibleObjects[0]);
    EXPECT_EQ(7u, level->objects.size());
}

namespace {
// Records the visible list that each object's update sees.
struct Probe : CPhySprite {
    std::vector<size_t>* seen;
    u8 dieInUpdate;
    Probe(CLevel& level, s16 x, s16 y, std::vector<size_t>* seen)
        : CPhySprite(level.imageBank->objectIconImage, level.target, 32, 32, x, y, 0, 0, &level), seen(seen),
          dieInUpdate(0) {}
    void Update() override {
        seen->push_back(level->visibleObjects.size());
        if (dieInUpdate)
            alive = 0;
    }
};
}

TEST(LevelObjectPass, EachUpdateSeesOnlyTheVisibleObjectsBeforeIt) {
    LevelFixture level;
    level->CreateEmpty(30, 15);
    std::vector<size_t> seen;
    Probe* a = new Probe(*level, 10, 10, &seen);
    Probe* hidden = new Probe(*level, 900, 10, &seen);  // outside the screen window
    Probe* b = new Probe(*level, 20, 10, &seen);
    Probe* c = new Probe(*level, 30, 10, &seen);
    b->dieInUpdate = 1;
    for (Probe* p : {a, hidden, b, c})
        level->AddObject(p);
    level->UpdateObjects(1);
    // The counts are 0, 1, 1, 2. The off-screen probe is still updated, sees a, and is never
    // listed itself. b sees only a, and c sees a and b.
    EXPECT_EQ((std::vector<size_t>{0, 1, 1, 2}), seen);
    // The object that died in its own update is still listed until the next pass.
    ASSERT_EQ(3u, level->visibleObjects.size());
    EXPECT_EQ(b, level->visibleObjects[1]);
    // FindObjectInRect still returns the dead b at (45, 10), which lies inside its 32-pixel box
    // starting at x 20.
    EXPECT_EQ(b, level->FindObjectInRect(45, 10, 45, 10));
    seen.clear();
    level->UpdateObjects(0);  // no run: nothing updates, the dead one goes
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(3u, level->objects.size());
    EXPECT_EQ(2u, level->visibleObjects.size());
    // Follow runs the pass in play and not in the editor.
    level->Follow(160, 120, 0, 0);
    // Each of the three remaining probes updated once during Follow.
    EXPECT_EQ(3u, seen.size());
    LevelFixture editor(1);
    editor->CreateEmpty(30, 15);
    std::vector<size_t> editorSeen;
    editor->AddObject(new Probe(*editor, 10, 10, &editorSeen));
    editor->Follow(160, 120, 0, 0);
    // Neither Follow nor EditorScroll updated the editor's probe, yet it is listed.
    editor->EditorScroll(0, 0);
    EXPECT_TRUE(editorSeen.empty());
    EXPECT_EQ(1u, editor->visibleObjects.size());
}

TEST(LevelZoom, RescalesCameraTilesAndObjects) {
    LevelFixture level(1);
    level->CreateEmpty(6, 6);
    // Tile number 9 is drawn from sheet column 1, row 1, as the checks below confirm.
    CTile* tile = new CTile(level->image, level->target, 32, 32, 96, 64, 9, 1);
    level->SetTile(3, 2, tile);
    CPhySprite* object = AddMarker(*level, OBJECT_GOAL, 96, 64);
    CPhySprite* loose = AddMarker(*level, OBJECT_SQUID, 100, 70);
    level->SetPosition(-64, -32);

    // A pending zoom of 0 changes nothing: the camera and the 32-pixel cell stay as they are.
    level->pendingZoom = 0;
    level->ApplyZoom();
    EXPECT_EQ(-64, level->x);
    EXPECT_EQ(32, level->cellSize);

    // The camera scales by the ratio of the new cell size to the old one: 32 to 8 turns -64 into
    // -16, 8 to 4 turns -16 into -8, and 4 to 32 turns -8 into -64. Zoom 7 ends with 32-pixel
    // cells and sheet x 0.
    struct Step { u8 zoom; s16 camX, camY; u8 cell; u16 sheetX; } steps[] = {
        {2, -16, -8, 8, 224}, {3, -8, -4, 4, 280}, {1, -64, -32, 32, 0}, {2, -16, -8, 8, 224}, {7, -128, -64, 32, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE((int)s.zoom);
        level->pendingZoom = s.zoom;
        level->ApplyZoom();
        EXPECT_EQ(0, level->pendingZoom);
        EXPECT_EQ(s.camX, level->x);
        EXPECT_EQ(s.camY, level->y);
        EXPECT_EQ(s.cell, level->cellSize);
        EXPECT_EQ(s.sheetX, level->sourceX);
        EXPECT_EQ(3 * s.cell, tile->x);
        EXPECT_EQ(2 * s.cell, tile->y);
        EXPECT_EQ(s.cell, tile->frameWidth);
        EXPECT_EQ(s.cell, tile->frameHeight);
        EXPECT_EQ(s.sheetX, tile->sourceX);
        EXPECT_EQ(1, tile->frameColumn);  // the picture stays (tile 9: column 1, row 1)
        EXPECT_EQ(1, tile->frameRow);
        EXPECT_EQ(3 * s.cell, object->x);
        EXPECT_EQ(2 * s.cell, object->y);
        EXPECT_EQ(s.cell, object->frameWidth);
        EXPECT_EQ(s.sheetX, object->sourceX);
        EXPECT_EQ(3 * s.cell, loose->x);  // snapped onto its cell's corner
        EXPECT_EQ(2 * s.cell, loose->y);
        EXPECT_EQ(0, level->GetTile(0, 5)->x);
        EXPECT_EQ(5 * s.cell, level->GetTile(0, 5)->y);
    }
    // Negative offsets divide toward zero.
    level->SetPosition(-63, -33);
    level->pendingZoom = 2;
    level->ApplyZoom();
    // -63 divided by 4 gives -15 because the division rounds toward zero, where rounding down
    // would give -16.
    EXPECT_EQ(-15, level->x);
    EXPECT_EQ(-8, level->y);
}

TEST(LevelDraw, DrawsEveryCellOnTheScreenAndThenTheObjects) {
    LevelFixture level(1);
    level->CreateEmpty(20, 10);
    SDL_Surface* screen = level->target;
    // Tile 8's picture (sheet column 0, row 1) gets a marked corner so its placement shows.
    FillRect(level->image, 0, 32, 32, 32, 0, 0, 255);
    FillRect(level->image, 0, 32, 1, 1, 255, 255, 0);
    const Uint32 blue = Rgb(screen, 0, 0, 255), black = Rgb(screen, 0, 0, 0), yellow = Rgb(screen, 255, 255, 0);

    // Scrolled right and down as only the editor can: drawing starts at column 0 and row 0.
    level->SetPosition(40, -100);
    SDL_FillRect(screen, NULL, Rgb(screen, 9, 9, 9));
    level->Draw();
    EXPECT_EQ(black, PixelAt(screen, 10, 10));         // the far backdrop, left of the level
    // Tile (0, 9) is at level (0, 288), which appears at screen (40, 188) with the camera at (40,
    // -100).
    EXPECT_EQ(yellow, PixelAt(screen, 40, 188));       // tile (0, 9) at level (0, 288)
    EXPECT_EQ(blue, PixelAt(screen, 319, 200));        // the last column that starts on the screen

    // Scrolled left: the partly visible first and last columns are both drawn.
    level->SetPosition(-70, -100);
    SDL_FillRect(screen, NULL, Rgb(screen, 9, 9, 9));
    level->Draw();
    EXPECT_EQ(blue, PixelAt(screen, 0, 200));
    EXPECT_EQ(yellow, PixelAt(screen, 314, 188));       // column 12 starts at 384 - 70
    EXPECT_EQ(blue, PixelAt(screen, 319, 219));

    // Objects come after the tiles, at their level place plus the offset.
    FillRect(level->imageBank->objectIconImage, 32, 0, 32, 32, 255, 0, 0);
    CPhySprite* goal = AddMarker(*level, OBJECT_GOAL, 96, 280);
    goal->SetColorKey(255, 0, 255);
    level->UpdateObjects(0);
    level->Draw();
    // Red painted at sheet x 32 is the goal marker's icon. The pixel at screen (31, 200), which is
    // 96 - 70 + 5 and 280 - 100 + 20, shows the object drawn over the tiles.
    EXPECT_EQ(Rgb(screen, 255, 0, 0), PixelAt(screen, 96 - 70 + 5, 280 - 100 + 20));
}
