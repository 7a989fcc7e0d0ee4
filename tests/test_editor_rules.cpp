/*
 * Drives the editor one step at a time through real key presses on small levels and checks its
 * rules for painting, erasing, placing objects, growing and shrinking the grid, the timed message
 * line, entering from the menu and switching modes. Every case builds a fresh EditorRig, so
 * nothing carries over between cases. The common order is PrepareMode (opening step, optional
 * switch to object mode, selection), then Aim (scroll the level under the cursor plus one idle
 * step), then the single step whose outcome is checked against the level, the GUI and the cursor.
 */
#include <string>
#include "tests/test_editor_fixture.h"

namespace {

// 3 x 3 cells: a floor along row 2 (the tile under column 0 is of collision type 4), the start object in
// the cell of column 2, row 0.
const std::string kSmallLevel = LevelText(3, 3, {" . .8{4.", " . .8{1.", " . .8{1."}, {"1.64.0."});

// The values match gui()->editMode, which PrepareMode and the mode-switch test assert as 1 for
// tiles and 2 for objects.
enum Mode { TILES = 1, OBJECTS = 2 };

// One row of the table-driven rule test: the mode, palette item and held keys for the checked step
// and the cell it aims at, then everything expected once that step has run.
struct RuleCase {
    const char* name;
    Mode mode;
    // Palette item counted from 1. In tile mode it is the number a freshly painted tile must
    // carry; in object mode it is the placed object's objectType.
    s16 item;
    std::initializer_list<SDLKey> keys;
    // The aimed cell may be negative or past the grid's edge, which is how growth and refusals are
    // reached.
    s16 column, row;
    // After the step:
    s16 columns, rows;
    // An untouched tile keeps its own number, so "object on a tile" expects 8 even though the
    // selected item is 2.
    s16 tileNumber;  // at the aimed cell; -1 for none
    size_t objects;
    // Checked against both the GUI's flag and whether the level's startPosition is set, so the two
    // must agree.
    u8 startExists;
    // Empty text means the message line must be blank after the step.
    const char* message;
    // A refused cell shows as cursor frameRow 1, an accepted one as 0.
    bool refused;
};

// Sets the selection directly instead of walking the palette, deriving its palette cell from a
// seven-wide layout: item 9 gives column 8 % 7 = 1, row 8 / 7 = 1, and item 1 gives column 0, row
// 0.
void PrepareMode(EditorRig& rig, Mode mode, s16 item) {
    rig.Idle(1);  // the opening step applies the cursor's first zoom and lists the objects
    if (mode == OBJECTS) {
        // Switching happens before the selection is written, because a mode switch resets the
        // selection to item 1 and the palette cursor to its first cell.
        rig.Step({kKeyA});
        ASSERT_EQ(2, rig.gui()->editMode);
    }
    rig.gui()->selectedItem = item;
    rig.cursor()->paletteColumn = (s16)((item - 1) % 7);
    rig.cursor()->paletteRow = (s16)((item - 1) / 7);
}

}  // namespace

// Table cases read from the small level: "grow both ways" aims at (4, 6) on a 3 x 3 grid and
// expects 5 x 7, just enough to hold that cell; with both B and X held, erase wins inside the grid
// but painting wins beyond it, where "paint and erase beyond" grows the grid to 5 columns.
TEST(EditorRules, OneStepOfEachRuleOnTheSmallLevel) {
    const RuleCase cases[] = {
        {"paint an empty cell", TILES, 5, {kKeyB}, 0, 0, 3, 3, 5, 1, 1, "", false},
        {"paint over a tile", TILES, 5, {kKeyB}, 0, 2, 3, 3, 5, 1, 1, "", false},
        {"tile on the start object", TILES, 5, {kKeyB}, 2, 0, 3, 3, -1, 1, 1, kMessageTileOnObject, true},
        {"hint without pressing", TILES, 5, {}, 2, 0, 3, 3, -1, 1, 1, kMessageTileOnObject, true},
        {"grow right", TILES, 5, {kKeyB}, 5, 1, 6, 3, 5, 1, 1, "", false},
        {"grow down", TILES, 5, {kKeyB}, 1, 4, 3, 5, 5, 1, 1, "", false},
        {"grow both ways", TILES, 5, {kKeyB}, 4, 6, 5, 7, 5, 1, 1, "", false},
        {"left of the grid", TILES, 5, {kKeyB}, -1, 0, 3, 3, -1, 1, 1, kMessageNoRoom, true},
        {"above the grid", TILES, 5, {kKeyB}, 0, -1, 3, 3, -1, 1, 1, kMessageNoRoom, true},
        {"place a goal", OBJECTS, 2, {kKeyB}, 1, 0, 3, 3, -1, 2, 1, "", false},
        {"object on a tile", OBJECTS, 2, {kKeyB}, 1, 2, 3, 3, 8, 1, 1, kMessageObjectOnTile, true},
        {"second start", OBJECTS, 1, {kKeyB}, 1, 0, 3, 3, -1, 1, 1, kMessageOneStart, true},
        {"second start on a tile", OBJECTS, 1, {kKeyB}, 1, 2, 3, 3, 8, 1, 1, kMessageOneStart, true},
        {"object beyond the grid", OBJECTS, 2, {kKeyB}, 4, 0, 3, 3, -1, 1, 1, kMessageObjectOutside, true},
        {"start beyond the grid", OBJECTS, 1, {kKeyB}, 0, 3, 3, 3, -1, 1, 1, kMessageObjectOutside, true},
        {"object left of the grid", OBJECTS, 2, {kKeyB}, -1, 0, 3, 3, -1, 1, 1, kMessageObjectOutside, true},
        {"squid stacked on the start", OBJECTS, 3, {kKeyB}, 2, 0, 3, 3, -1, 2, 1, "", false},
        {"empty palette cell 7", OBJECTS, 7, {kKeyB}, 0, 0, 3, 3, -1, 2, 1, "", false},
        {"erase a tile", TILES, 5, {kKeyX}, 0, 2, 3, 3, -1, 1, 1, "", false},
        {"erase the last column's tile", TILES, 5, {kKeyX}, 2, 2, 2, 3, -1, 0, 0, "", false},
        {"erase the start", OBJECTS, 2, {kKeyX}, 2, 0, 3, 3, -1, 0, 0, "", false},
        {"erase the start in tile mode", TILES, 5, {kKeyX}, 2, 0, 3, 3, -1, 0, 0, kMessageTileOnObject, true},
        {"erase an empty cell", TILES, 5, {kKeyX}, 1, 0, 3, 3, -1, 1, 1, "", false},
        {"erase left of the grid", TILES, 5, {kKeyX}, -1, 0, 3, 3, -1, 1, 1, kMessageNoRoom, true},
        {"erase beyond the grid", OBJECTS, 2, {kKeyX}, 4, 2, 3, 3, -1, 1, 1, kMessageObjectOutside, true},
        {"paint and erase inside", TILES, 5, {kKeyB, kKeyX}, 0, 0, 3, 3, -1, 1, 1, "", false},
        {"paint and erase beyond", TILES, 5, {kKeyB, kKeyX}, 4, 0, 5, 3, 5, 1, 1, "", false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case reloads kSmallLevel, so one case's edits or messages never leak into
        // the next.
        EditorRig rig(kSmallLevel.c_str());
        PrepareMode(rig, c.mode, c.item);
        rig.Aim(c.column, c.row);
        // Counted after Aim's idle step, so the placed-object checks below run only when the
        // checked step itself added an object.
        const size_t before = rig.level()->objects.size();
        rig.Step(c.keys);
        CLevel* level = rig.level();
        EXPECT_EQ(c.columns, level->columns);
        EXPECT_EQ(c.rows, level->rows);
        // The grid must stay rectangular after growing or shrinking: one tiles vector per column,
        // each holding exactly rows entries.
        ASSERT_EQ((size_t)c.columns, level->tiles.size());
        for (const auto& column : level->tiles)
            ASSERT_EQ((size_t)c.rows, column.size());
        CTile* tile = level->GetTile(c.column, c.row);
        // A missing tile counts as -1, matching the table's "none".
        EXPECT_EQ(c.tileNumber, tile ? tile->tileNumber : -1);
        // Only a tile this step painted carries the selected item's number; it must have collision
        // type 1 and sit at column times cellSize, row times cellSize.
        if (tile && c.tileNumber == c.item) {
            EXPECT_EQ(1, tile->collisionType);
            const s16 size = level->cellSize;
            EXPECT_EQ(c.column * size, tile->x);
            EXPECT_EQ(c.row * size, tile->y);
        }
        EXPECT_EQ(c.objects, level->objects.size());
        // New objects go to the back of the list. Their position uses 32 pixels per cell and
        // frameColumn is item minus one: item 2 placed in cell (1, 0) gives x 32, y 0, frameColumn
        // 1.
        if (level->objects.size() > before) {
            const CPhySprite* placed = level->objects.back();
            EXPECT_EQ(c.item, placed->objectType);
            EXPECT_EQ(c.column * 32, placed->x);
            EXPECT_EQ(c.row * 32, placed->y);
            EXPECT_EQ(c.item - 1, placed->frameColumn);
        }
        EXPECT_EQ(c.startExists, rig.gui()->startExists);
        EXPECT_EQ(c.startExists, level->startPosition != NULL);
        EXPECT_EQ(std::string(c.message), rig.Message());
        // Refusals are checked on the cursor's look as well as on the message line.
        EXPECT_EQ(c.refused ? 1 : 0, rig.cursor()->frameRow);
    }
}

// Column 299 is the last the grid may grow to (300 columns) and row 99 the last row (100 rows);
// one cell further is refused with kMessageNoRoom and the grid keeps its 3 x 3 size, as does a
// cell left of the grid.
TEST(EditorRules, GrowthStopsAt300ColumnsAnd100Rows) {
    struct Case {
        s16 column, row;
        s16 columns, rows;
        const char* message;
    } cases[] = {
        {299, 0, 300, 3, ""},
        {300, 0, 3, 3, kMessageNoRoom},
        {0, 99, 3, 100, ""},
        {0, 100, 3, 3, kMessageNoRoom},
        {299, 99, 300, 100, ""},
        {-1, 99, 3, 3, kMessageNoRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EditorRig rig(kSmallLevel.c_str());
        // Item 9 is arbitrary here: only the presence of a tile at the aimed cell is checked, not
        // its number.
        PrepareMode(rig, TILES, 9);
        rig.Aim(c.column, c.row);
        rig.Step({kKeyB});
        EXPECT_EQ(c.columns, rig.level()->columns);
        EXPECT_EQ(c.rows, rig.level()->rows);
        EXPECT_EQ(std::string(c.message), rig.Message());
        CTile* tile = rig.level()->GetTile(c.column, c.row);
        // A tile must exist at the aimed cell exactly when no message appeared.
        EXPECT_EQ(c.message[0] == 0, tile != NULL);
    }
}

TEST(EditorRules, ErasingShrinksToTheLastTileAndKillsWhatStoodInTheDroppedCells) {
    struct Case {
        const char* name;
        // Held by value because LevelText returns a temporary string that c_str() is later taken
        // from.
        std::string level;
        s16 column, row;
        s16 columns, rows;
        size_t objects;
        u8 startExists;
    } cases[] = {
        // Column 1 goes, then rows 3 to 1: the start (1, 1), the squid (0, 1) and the goal (0, 3) go too.
        {"down to the corner", LevelText(2, 4, {"8{1. . . .", " . . .8{1."}, {"1.32.32.", "3.0.32.", "2.0.96."}),
         1, 3, 1, 1, 0, 0},
        // A tile in row 2 keeps rows 1 and 2 and everything in them.
        {"a tile keeps its row", LevelText(2, 4, {"8{1. .8{1. .", " . . .8{1."}, {"2.0.32.", "3.0.96."}),
         1, 3, 1, 3, 1, 0},
        {"the only tile", LevelText(3, 2, {" . .", " .8{1.", " . ."}, {}), 1, 1, 1, 1, 0, 0},
        // Empty columns left of a kept one stay.
        {"inner columns stay", LevelText(4, 1, {"8{1.", " .", "8{1.", "8{1."}, {"1.32.0."}), 3, 0, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorRig rig(c.level.c_str());
        // The erase key does not depend on the selection, so item 1 just gives every case the same
        // tile-mode start.
        PrepareMode(rig, TILES, 1);
        rig.Aim(c.column, c.row);
        rig.Step({kKeyX});
        EXPECT_EQ(c.columns, rig.level()->columns);
        EXPECT_EQ(c.rows, rig.level()->rows);
        EXPECT_EQ(c.objects, rig.level()->objects.size());
        EXPECT_EQ(c.startExists, rig.gui()->startExists);
    }
}

// A start object far off screen in a column that shrinking drops must go with it, or the saved level
// would start the player outside the grid.
TEST(EditorRules, ShrinkingDropsAStartObjectFarOffScreen) {
    // Builds a 30 x 10 level with one object by hand: a first column line, 28 further column
    // lines, a last column line and the object line.
    std::string level = "30\n10\n1\n" + std::string(" . . . . . . . . .8{1.\n");
    for (int c = 1; c < 29; ++c)
        level += " . . . . . . . . . .\n";
    level += "8{1. . . . . . . . . .\n1.32.288.\n";
    EditorRig rig(level.c_str());
    // Several idle steps before the start flag is read, so the opening step's setup has run.
    rig.Idle(5);
    ASSERT_EQ(1, rig.gui()->startExists);
    // Walk the cursor to column 29, row 0 with the fast repeat; the level scrolls under it.
    for (int i = 0; i < 200 && rig.CursorColumn() < 29; ++i)
        rig.Step({SDLK_RIGHT, kKeyY});
    ASSERT_EQ(29, rig.CursorColumn());
    ASSERT_EQ(0, rig.CursorRow());
    // level->x + 32 is where level pixel 32 lands on screen; below -32 a whole 32-pixel cell there
    // lies off the left edge, so dropping must reach objects that are not on screen.
    ASSERT_LT(rig.level()->x + 32, -32) << "the start should stand off screen";
    rig.Step({kKeyX});
    // Erasing column 29's tile leaves column 0's as the last one, so the grid shrinks to 1 column
    // and keeps all 10 rows.
    EXPECT_EQ(1, rig.level()->columns);
    EXPECT_EQ(10, rig.level()->rows);
    EXPECT_EQ(0u, rig.level()->objects.size());
    EXPECT_EQ(NULL, rig.level()->startPosition);
    EXPECT_EQ(0, rig.gui()->startExists);
    // Saving without a start is refused, and the slot still holds the text the rig wrote, byte for
    // byte.
    rig.Step({kKeySelect});
    EXPECT_EQ(std::string(kMessageNoStart), rig.Message());
    EXPECT_EQ(level, rig.dir.Read(rig.SlotName()));
}

TEST(EditorRules, PaintingFollowsTheHeldButtonAndObjectsTheirPresses) {
    EditorRig rig(kSmallLevel.c_str());
    PrepareMode(rig, TILES, 4);
    rig.Aim(0, 0);
    rig.Idle(3);  // the key repeat rests
    // Walk right with B held: every cell passed is painted, except the start's cell (2, 0), and the
    // grid grows under the cursor once it passes the last column.
    for (int i = 0; i < 12; ++i)
        rig.Step({kKeyB, SDLK_RIGHT});
    // Twelve steps of held RIGHT move the cursor only three cells, so movement follows the key
    // repeat rather than every step; the fourth column appears once the cursor passes the last
    // one.
    EXPECT_EQ(3, rig.CursorColumn());
    EXPECT_EQ(4, rig.level()->columns);
    for (s16 c : {0, 1, 3})
        EXPECT_TRUE(rig.level()->GetTile(c, 0) != NULL) << c;
    // The start's cell stays empty because painting onto an object is refused.
    EXPECT_EQ(NULL, rig.level()->GetTile(2, 0));

    EditorRig objects(kSmallLevel.c_str());
    PrepareMode(objects, OBJECTS, 2);
    objects.Aim(1, 0);
    // B stays held through all five steps, yet only the first adds an object.
    for (int i = 0; i < 5; ++i)
        objects.Step({kKeyB});
    EXPECT_EQ(2u, objects.level()->objects.size()) << "one object per press";
    // A release step turns the next B into a fresh press, which stacks a second goal on the same
    // cell.
    objects.Step();
    objects.Step({kKeyB});
    EXPECT_EQ(3u, objects.level()->objects.size()) << "objects stack";
    // Erasing takes one of the stacked objects per step.
    objects.Step({kKeyX});
    EXPECT_EQ(2u, objects.level()->objects.size());
    objects.Step({kKeyX});
    EXPECT_EQ(1u, objects.level()->objects.size());
    // In this case the two stacked goals go before the start beneath them, so the start flag stays
    // set.
    EXPECT_EQ(1, objects.gui()->startExists);
}

// The menu hands over on a press of B, which is usually still held in the editor's first step.
TEST(EditorRules, EnteringTheEditorEditsNothingUntilBAndXAreReleased) {
    // The checks below rely on cell (0, 0) being empty in freeCorner and holding a tile in
    // tileCorner.
    const std::string freeCorner = LevelText(2, 2, {" .8{1.", "8{1. ."}, {});
    const std::string tileCorner = LevelText(2, 2, {"8{1. .", " .8{1."}, {});
    {
        SCOPED_TRACE("B held from the menu paints nothing");
        EditorRig rig(freeCorner.c_str());
        // B counts as still held from the menu, so no number of held steps paints until a release
        // step has been seen.
        for (int i = 0; i < 3; ++i)
            rig.Step({kKeyB});
        EXPECT_EQ(NULL, rig.level()->GetTile(0, 0));
        rig.Step();
        rig.Step({kKeyB});
        EXPECT_TRUE(rig.level()->GetTile(0, 0) != NULL);
    }
    {
        SCOPED_TRACE("X held from the start erases nothing");
        EditorRig rig(tileCorner.c_str());
        for (int i = 0; i < 3; ++i)
            rig.Step({kKeyX});
        EXPECT_TRUE(rig.level()->GetTile(0, 0) != NULL);
        rig.Step();
        rig.Step({kKeyX});
        EXPECT_EQ(NULL, rig.level()->GetTile(0, 0));
    }
    {
        SCOPED_TRACE("a B press in the first step places no object");
        EditorRig rig(freeCorner.c_str());
        // The mode key acts in the first step while B still counts as held from the menu, so the
        // following B step places nothing.
        rig.Step({kKeyB, kKeyA});
        ASSERT_EQ(2, rig.gui()->editMode);
        rig.Step({kKeyB});
        EXPECT_EQ(0u, rig.level()->objects.size());
        rig.Step();
        rig.Step({kKeyB});
        EXPECT_EQ(1u, rig.level()->objects.size());
    }
    {
        SCOPED_TRACE("a B press in the first step does not close the palette it opens");
        EditorRig rig(freeCorner.c_str());
        // The palette opens in the first step; only the later fresh B press closes it.
        rig.Step({kKeyB, kKeyL});
        EXPECT_EQ(1, rig.gui()->paletteOpen);
        EXPECT_EQ(1, rig.cursor()->paletteMode);
        rig.Step();
        rig.Step({kKeyB});
        EXPECT_EQ(0, rig.gui()->paletteOpen);
    }
}

// A save sets the message with a timer of 100. It stays for 99 idle updates, the 100th lets a hint
// take the line, and on a free cell the 101st clears it.
TEST(EditorRules, TimedMessagesLast101UpdatesAndHintsWaitForThem) {
    const std::string level = LevelText(2, 2, {"8{1. .", " .8{1."}, {"1.32.0."});
    for (bool onRefusedCell : {false, true}) {
        SCOPED_TRACE(onRefusedCell ? "resting on a refused cell" : "resting on a free cell");
        EditorRig rig(level.c_str());
        PrepareMode(rig, TILES, 1);
        // Column -1 lies left of the grid, so resting there brings the kMessageNoRoom hint; column
        // 1, row 1 is a free cell inside the 2 x 2 grid.
        rig.Aim(onRefusedCell ? -1 : 1, 1);
        rig.Step({kKeySelect});
        ASSERT_EQ(std::string(kMessageSaved), rig.Message());
        for (int i = 1; i <= 99; ++i) {
            rig.Step();
            ASSERT_EQ(std::string(kMessageSaved), rig.Message()) << "update " << i;
        }
        rig.Step();  // the 100th: the timer runs out, and a hint may take the line
        EXPECT_EQ(std::string(onRefusedCell ? kMessageNoRoom : kMessageSaved), rig.Message());
        // A refused cell keeps its hint for as long as the cursor rests there; a free cell leaves
        // the line blank.
        rig.Step();
        EXPECT_EQ(std::string(onRefusedCell ? kMessageNoRoom : ""), rig.Message());
    }
}

TEST(EditorRules, ModeSwitchResetsTheSelectionAndSwapsThePalette) {
    EditorRig rig;
    rig.Idle(1);
    CGui* gui = rig.gui();
    // A selection away from the first palette cell, so the reset to item 1 at column 0, row 0 is
    // visible.
    gui->selectedItem = 12;
    rig.cursor()->paletteColumn = 4;
    rig.cursor()->paletteRow = 1;
    rig.Step({kKeyA});
    EXPECT_EQ(2, gui->editMode);
    EXPECT_EQ(1, gui->selectedItem);
    EXPECT_EQ(0, rig.cursor()->paletteColumn);
    EXPECT_EQ(0, rig.cursor()->paletteRow);
    // The object palette is 8 high against 80 for tiles, and it stays hidden because the switch
    // does not open it.
    EXPECT_EQ(8, gui->paletteHeight);
    EXPECT_EQ(rig.images.objectIconImage, gui->palette->image);
    EXPECT_EQ(rig.images.objectIconImage, gui->preview->image);
    EXPECT_EQ(15, gui->palette->frameHeight);
    EXPECT_EQ(200, gui->palette->y);
    EXPECT_EQ(8, gui->palette->sourceY);
    EXPECT_EQ(224, gui->modeHighlight->y);
    EXPECT_EQ(1, gui->palette->hidden);
    // A release step in between, so the second A counts as a fresh press and switches back.
    rig.Step();
    rig.Step({kKeyA});
    EXPECT_EQ(1, gui->editMode);
    EXPECT_EQ(80, gui->paletteHeight);
    EXPECT_EQ(rig.images.tileImage, gui->palette->image);
    EXPECT_EQ(87, gui->palette->frameHeight);
    EXPECT_EQ(128, gui->palette->y);
    EXPECT_EQ(213, gui->modeHighlight->y);
}
