/*
 * Tests the editor cursor on its own (key repeat, screen limits that become level scrolls, zoom
 * rescaling and palette mode), then through EditorRig as the editor drives it (the palette walk,
 * the zoom cycle and the level's own zoom rescale). Every step holds keys in SDL's key state,
 * polls the input, and then updates. The poll has to come before the update, because the cursor
 * reads the buttons that the poll rebuilt.
 */
#include <set>
#include <vector>
#include "tests/test_editor_fixture.h"

namespace {

// A cursor over a 44 x 64 sheet on the 320 x 240 screen, fed by real key presses.
struct CursorRig {
    SDL_Surface* sheet;
    CInput input;
    CCursor cursor;
    // The zoom is set as pending and one empty step applies it, so a rig starts with its cell size
    // in force.
    explicit CursorRig(u8 zoom = 1)
        : sheet(MakeSurface(44, 64)), input(NULL), cursor(sheet, TestScreen(), &input) {
        ReleaseAllKeys();
        cursor.pendingZoom = zoom;
        Step({});  // applies the zoom
    }
    ~CursorRig() {
        ReleaseAllKeys();
        SDL_FreeSurface(sheet);
    }
    void Step(std::initializer_list<SDLKey> keys) {
        HoldKeys(keys);
        input.Poll();
        cursor.Update();
    }
};

}  // namespace

TEST(EditorCursor, KeyRepeatMovesEveryFifthStepOrEverySecondWithY) {
    struct Case {
        bool fast;
        std::vector<int> moveSteps;
    } cases[] = {
        {false, {5, 10, 15}},
        {true, {2, 4, 6, 8, 10, 12, 14, 16}},
    };
    // A new cursor has not rested, so holding a key from the first step does not move it at once.
    // Moves come only when the repeat gate opens, and each one moves 32 pixels at zoom 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fast ? "with Y" : "without Y");
        SDL_Surface* sheet = MakeSurface(44, 64);
        CInput input(NULL);
        CCursor cursor(sheet, TestScreen(), &input);
        std::vector<int> moves;
        for (int step = 1; step <= 16; ++step) {
            const s16 before = cursor.x;
            if (c.fast)
                HoldKeys({SDLK_RIGHT, kKeyY});
            else
                HoldKeys({SDLK_RIGHT});
            input.Poll();
            cursor.Update();
            if (cursor.x != before) {
                moves.push_back(step);
                EXPECT_EQ(before + 32, cursor.x);
            }
        }
        EXPECT_EQ(c.moveSteps, moves);
        ReleaseAllKeys();
        SDL_FreeSurface(sheet);
    }
}

// Four idle steps open the gate, so RIGHT moves at once to x = 32, while LEFT one step later is
// still gated. LEFT and RIGHT together move nothing but reset repeatCounter, and RIGHT with DOWN
// moves both axes in one step.
TEST(EditorCursor, ARestedDirectionMovesAtOnceAndOppositesCancel) {
    CursorRig rig;
    for (int i = 0; i < 4; ++i)
        rig.Step({});
    rig.Step({SDLK_RIGHT});
    EXPECT_EQ(32, rig.cursor.x);
    rig.Step({});
    rig.Step({SDLK_LEFT});
    EXPECT_EQ(32, rig.cursor.x) << "one step after the move: still gated";
    for (int i = 0; i < 4; ++i)
        rig.Step({});
    rig.Step({SDLK_LEFT, SDLK_RIGHT});
    EXPECT_EQ(32, rig.cursor.x);
    EXPECT_EQ(0, rig.cursor.repeatCounter) << "cancelled moves still restart the repeat";
    for (int i = 0; i < 4; ++i)
        rig.Step({});
    rig.Step({SDLK_RIGHT, SDLK_DOWN});
    EXPECT_EQ(64, rig.cursor.x);
    EXPECT_EQ(32, rig.cursor.y);
}

// The limits are the screen less the whole 44 x 64 sheet, rounded down to a cell. For x, 320 - 44
// = 276 gives 256 at cell 32, 272 at cell 8 and 276 at cell 4. For y, 240 - 64 = 176 gives 160 at
// cell 32 and 176 at cells 8 and 4.
TEST(EditorCursor, ScreenLimitsComeFromTheWholeSheetAndTurnIntoScrolls) {
    struct Case {
        u8 zoom;
        s16 cell;
        s16 lastX, lastY;
    } cases[] = {{1, 32, 256, 160}, {2, 8, 272, 176}, {3, 4, 276, 176}};
    struct Push {
        SDLKey key;
        bool horizontal;
        int sign;
    } pushes[] = {{SDLK_RIGHT, true, 1}, {SDLK_DOWN, false, 1}, {SDLK_LEFT, true, -1}, {SDLK_UP, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << (int)c.zoom);
        CursorRig rig(c.zoom);
        ASSERT_EQ(c.cell, rig.cursor.frameWidth);
        for (const Push& p : pushes) {
            // seen starts with the position before the push. A later push starts where the
            // previous one left the cursor, for example y = 0 with x already at its limit.
            std::set<int> seen = {p.horizontal ? rig.cursor.x : rig.cursor.y};
            int scrolls = 0;
            // With Y held the cursor moves on every second step, so 200 steps make 100 moves. A
            // move that finds the cursor at its limit scrolls instead.
            for (int i = 0; i < 200; ++i) {
                rig.Step({p.key, kKeyY});
                const s16 scroll = p.horizontal ? rig.cursor.scrollX : rig.cursor.scrollY;
                const s16 other = p.horizontal ? rig.cursor.scrollY : rig.cursor.scrollX;
                EXPECT_EQ(0, other);
                seen.insert(p.horizontal ? rig.cursor.x : rig.cursor.y);
                if (scroll != 0) {
                    // Pushing right scrolls the level left, so the next column comes under the cursor.
                    EXPECT_EQ(-p.sign * c.cell, scroll);
                    ++scrolls;
                }
            }
            const s16 limit = p.horizontal ? c.lastX : c.lastY;
            const s16 position = p.horizontal ? rig.cursor.x : rig.cursor.y;
            EXPECT_EQ(p.sign > 0 ? limit : 0, position);
            EXPECT_EQ((size_t)(limit / c.cell + 1), seen.size());
            // Each move either reaches a new position or scrolls. At zoom 1 pushing right, 256 /
            // 32 + 1 = 9 positions take 8 moves, which leaves 100 - 9 + 1 = 92 scrolls.
            EXPECT_EQ(100 - (int)seen.size() + 1, scrolls) << "every move step past the limit scrolls";
        }
    }
}

// Each case applies the pending step's factor to the current position, truncating. To 2: 270 / 4 =
// 67 and 175 / 4 = 43. To 3: 67 / 2 = 33. The start value 32 counts as step 1: 33 * 8 = 264 and 21
// * 8 = 168. A value of 0 means nothing is pending, so 100, 100 is left as it is.
TEST(EditorCursor, ZoomRescalesThePositionByTruncation) {
    struct Case {
        u8 zoom;
        s16 x, y;
        s16 expectX, expectY, frame;
        u16 sourceX;
    } cases[] = {
        {2, 270, 175, 67, 43, 8, 32},
        {3, 67, 43, 33, 21, 4, 40},
        {32, 33, 21, 264, 168, 32, 0},
        {1, 3, 1, 24, 8, 32, 0},
        {0, 100, 100, 100, 100, 32, 0},
    };
    CursorRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pending " << (int)c.zoom);
        rig.cursor.x = c.x;
        rig.cursor.y = c.y;
        rig.cursor.pendingZoom = c.zoom;
        rig.Step({});
        EXPECT_EQ(c.expectX, rig.cursor.x);
        EXPECT_EQ(c.expectY, rig.cursor.y);
        EXPECT_EQ(c.frame, rig.cursor.frameWidth);
        EXPECT_EQ(c.frame, rig.cursor.frameHeight);
        EXPECT_EQ(c.sourceX, rig.cursor.sourceX);
        EXPECT_EQ(0, rig.cursor.pendingZoom);
    }
}

// The palette area is 56 x 80 from (199, 130) in 8-pixel cells, which makes 7 columns by 10 rows.
// LEFT and UP from cell (0, 0) wrap to column 6 and row 9, so x = 199 + 6 * 8 = 247 and y = 130 +
// 9 * 8 = 202.
TEST(EditorCursor, PaletteModeWrapsAndKeepsAPendingZoom) {
    CursorRig rig;
    rig.cursor.x = 64;
    rig.cursor.y = 96;
    rig.cursor.EnterPalette(199, 130, 56, 80);
    EXPECT_EQ(199, rig.cursor.x);
    EXPECT_EQ(130, rig.cursor.y);
    EXPECT_EQ(8, rig.cursor.frameWidth);
    rig.cursor.pendingZoom = 2;
    for (int i = 0; i < 4; ++i)
        rig.Step({});
    rig.Step({SDLK_LEFT, SDLK_UP});
    EXPECT_EQ(247, rig.cursor.x);
    EXPECT_EQ(202, rig.cursor.y);
    EXPECT_EQ(6, rig.cursor.paletteColumn);
    EXPECT_EQ(9, rig.cursor.paletteRow);
    EXPECT_EQ(0, rig.cursor.scrollX);
    EXPECT_EQ(2, rig.cursor.pendingZoom) << "zoom waits for normal mode";
    rig.cursor.LeavePalette();
    EXPECT_EQ(64, rig.cursor.x);
    EXPECT_EQ(96, rig.cursor.y);
    EXPECT_EQ(32, rig.cursor.frameWidth);
    rig.cursor.EnterPalette(199, 130, 56, 80);
    EXPECT_EQ(247, rig.cursor.x) << "the palette cell is remembered";
    EXPECT_EQ(202, rig.cursor.y);
}

// The palette walk as the editor drives it: L opens, the arrows pick, B closes keeping the choice.
TEST(EditorCursor, PaletteWalkPicksTheItemUnderTheCursor) {
    EditorRig rig;
    rig.Idle(5);
    rig.Step({SDLK_RIGHT});
    rig.Idle(4);
    ASSERT_EQ(32, rig.cursor()->x);
    rig.Step({kKeyL});
    EXPECT_EQ(1, rig.gui()->paletteOpen);
    EXPECT_EQ(0, rig.gui()->palette->hidden);
    EXPECT_EQ(199, rig.cursor()->x);
    EXPECT_EQ(130, rig.cursor()->y);
    struct Move {
        SDLKey key;
        s16 item;
    } walk[] = {{SDLK_LEFT, 7}, {SDLK_UP, 70}, {SDLK_RIGHT, 64}, {SDLK_DOWN, 1}, {SDLK_DOWN, 8}, {SDLK_LEFT, 14}};
    // Each pick is row * 7 + column + 1. LEFT wraps to (6, 0), giving 7. UP to (6, 9) gives 70.
    // RIGHT to (0, 9) gives 64. DOWN wraps to (0, 0), giving 1, then (0, 1) gives 8, and LEFT to
    // (6, 1) gives 14.
    for (const Move& m : walk) {
        rig.Step({m.key});
        rig.Idle(4);
        EXPECT_EQ(m.item, rig.gui()->selectedItem);
    }
    EXPECT_EQ(6, rig.gui()->preview->frameColumn);
    EXPECT_EQ(1, rig.gui()->preview->frameRow);
    // Nothing is painted or zoomed while the palette is open.
    rig.Step({kKeyR});
    EXPECT_EQ(1, rig.gui()->zoom);
    // An empty step lets go of R, so the next B is a new press.
    rig.Step();
    rig.Step({kKeyB});
    EXPECT_EQ(0, rig.gui()->paletteOpen);
    EXPECT_EQ(1, rig.gui()->palette->hidden);
    EXPECT_EQ(32, rig.cursor()->x);
    EXPECT_EQ(0, rig.cursor()->y);
    EXPECT_EQ(32, rig.cursor()->frameWidth);
    EXPECT_EQ(0, rig.cursor()->sourceX);
    EXPECT_EQ(14, rig.gui()->selectedItem);
    EXPECT_EQ(NULL, rig.level()->GetTile(1, 0)) << "the closing press paints nothing";
    rig.Step({kKeyB});
    ASSERT_TRUE(rig.level()->GetTile(1, 0) != NULL) << "held on, B paints in the next step";
    EXPECT_EQ(14, rig.level()->GetTile(1, 0)->tileNumber);

    // The object palette is one row: up and down stay in it.
    rig.Step();
    // After A, L opens the object palette, whose single row the cursor enters at y = 202.
    rig.Step({kKeyA});
    rig.Step({kKeyL});
    EXPECT_EQ(202, rig.cursor()->y);
    rig.Idle(4);
    rig.Step({SDLK_UP, SDLK_LEFT});
    EXPECT_EQ(202, rig.cursor()->y);
    rig.Idle(4);
    EXPECT_EQ(7, rig.gui()->selectedItem);
    rig.Step({SDLK_DOWN});
    EXPECT_EQ(202, rig.cursor()->y);
    // L closes it again and the placing rules run in that same step.
    rig.Step({kKeyL});
    EXPECT_EQ(0, rig.gui()->paletteOpen);
    EXPECT_EQ(std::string(kMessageObjectOnTile), rig.Message());
}

// Zoom 1 -> 2 -> 3 -> 1, each change made in a step that also scrolls: the level stays on the cell grid
// of the new size and the view moves by one cell of it.
TEST(EditorCursor, ZoomCycleKeepsTheCursorCellAndTheGrid) {
    EditorRig rig;
    rig.Idle(5);
    // Scroll the level to negative offsets: push right and down past the limits.
    for (int i = 0; i < 40; ++i)
        rig.Step({SDLK_RIGHT, SDLK_DOWN, kKeyY});
    ASSERT_EQ(256, rig.cursor()->x);
    ASSERT_EQ(160, rig.cursor()->y);
    // Pushing past the limits left both level offsets below zero, so the zoom changes below
    // rescale negative positions.
    ASSERT_LT(rig.level()->x, 0);
    ASSERT_LT(rig.level()->y, 0);
    rig.Idle(4);
    struct Change {
        u8 zoom;
        s16 cell;
        int gridFrame;  // -1: the grid overlay is hidden
    } changes[] = {{2, 8, 1}, {3, 4, -1}, {1, 32, 0}, {2, 8, 1}};
    for (const Change& c : changes) {
        SCOPED_TRACE(testing::Message() << "to zoom " << (int)c.zoom);
        const s16 column = rig.CursorColumn(), row = rig.CursorRow();
        const s16 oldCell = rig.cursor()->frameWidth;
        // Put the cursor on its right limit so this step's move becomes a scroll.
        const s16 limit = (s16)(276 - 276 % oldCell);
        rig.level()->x = (s16)(rig.level()->x + (limit - rig.cursor()->x));
        rig.cursor()->x = limit;
        rig.Step({kKeyR, SDLK_RIGHT});
        EXPECT_EQ(c.zoom, rig.gui()->zoom);
        EXPECT_EQ(c.cell, rig.cursor()->frameWidth);
        EXPECT_EQ(c.cell, rig.level()->cellSize);
        EXPECT_EQ(0, rig.level()->x % c.cell) << rig.level()->x;
        EXPECT_EQ(0, rig.level()->y % c.cell) << rig.level()->y;
        // The scroll in the same step is one cell of the new size, so the cursor's column goes up
        // by exactly one while its row stays.
        EXPECT_EQ(column + 1, rig.CursorColumn());
        EXPECT_EQ(row, rig.CursorRow());
        EXPECT_EQ(81, rig.gui()->zoomHighlight->x);
        // Gives 214, 221 and 228 for zooms 1, 2 and 3.
        EXPECT_EQ(208 + 7 * c.zoom - 1, rig.gui()->zoomHighlight->y);
        // The near backdrop carries the grid: frame 0 at zoom 1, frame 1 at zoom 2, and hidden at
        // zoom 3.
        EXPECT_EQ(c.gridFrame < 0 ? 1 : 0, rig.level()->nearBackdrop->hidden);
        if (c.gridFrame >= 0) {
            EXPECT_EQ(c.gridFrame, rig.level()->nearBackdrop->frameColumn);
        }
        rig.Idle(4);
    }
}

// L in the very first step keeps the cursor's start zoom waiting until the palette closes. That start
// value is no zoom step: a scroll asked for in the same step moves the view by one cell, unscaled.
TEST(EditorCursor, TheWaitingStartZoomLeavesAScrollAsItIs) {
    struct Case {
        const char* name;
        SDLKey push;
        s16 levelX, levelY;
    } cases[] = {
        {"left", SDLK_LEFT, 32, 0},
        {"up", SDLK_UP, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorRig rig;
        rig.Step({kKeyL});
        ASSERT_EQ(1, rig.gui()->paletteOpen);
        ASSERT_EQ(32, rig.cursor()->pendingZoom) << "the start zoom waits in palette mode";
        rig.Idle(4);
        rig.Step({kKeyL, c.push});
        EXPECT_EQ(0, rig.gui()->paletteOpen);
        EXPECT_EQ(0, rig.cursor()->pendingZoom);
        EXPECT_EQ(0, rig.cursor()->x);
        EXPECT_EQ(0, rig.cursor()->y);
        EXPECT_EQ(32, rig.cursor()->frameWidth);
        EXPECT_EQ(32, rig.level()->cellSize);
        // Pushing left at x = 0 scrolls the level by one 32-pixel cell, so level x goes from 0 to
        // 32, and pushing up does the same for y.
        EXPECT_EQ(c.levelX, rig.level()->x);
        EXPECT_EQ(c.levelY, rig.level()->y);
    }
}

// EditorScroll(0, 0) applies the pending zoom with no scroll. C++ division truncates toward zero,
// so -37 / 4 gives -9 rather than -10, and -9 / 2 gives -4, while 3 * 8 = 24.
TEST(EditorCursor, LevelZoomTruncatesNegativeOffsetsTowardZero) {
    EditorRig rig;
    rig.Idle(1);
    CLevel* level = rig.level();
    struct Case {
        u8 zoom;
        s16 x, y;
        s16 expectX, expectY;
    } cases[] = {{2, -37, -5, -9, -1}, {3, -9, 7, -4, 3}, {1, -4, 3, -32, 24}, {2, 37, 5, 9, 1}};
    for (const Case& c : cases) {
        level->x = c.x;
        level->y = c.y;
        level->pendingZoom = c.zoom;
        level->EditorScroll(0, 0);
        EXPECT_EQ(c.expectX, level->x) << (int)c.zoom;
        EXPECT_EQ(c.expectY, level->y) << (int)c.zoom;
    }
}
