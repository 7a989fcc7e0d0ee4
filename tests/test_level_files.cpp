/*
 * Tests reading level text and writing it back, for the editor level (LevelFixture argument 1),
 * which keeps objects as icon markers, and for the play level (argument 0), which builds goals and
 * squids. The text holds the column, row and object counts, then one line per column of cells
 * written as picture{type. or " ." for an empty cell, then one type.x.y. line per object. Each
 * case goes through LoadText, checks the grid and objects with the helpers here, and compares the
 * output of SaveText. Missing cells come back as picture 0, type 0, and bad headers fall back to a
 * 300 x 100 grid of such cells.
 */
#include "gameplay/GoalObject.h"
#include "gameplay/SquidMonster.h"
#include "tests/test_level_fixture.h"

namespace {
// The text of a level whose every cell holds the same thing and which has no objects.
std::string UniformLevel(int columns, int rows, const std::string& cell) {
    // The third header line is an object count of 0. Each column line repeats cell once per row.
    std::string text = std::to_string(columns) + "\n" + std::to_string(rows) + "\n0\n";
    std::string line;
    for (int r = 0; r < rows; ++r)
        line += cell;
    line += "\n";
    for (int c = 0; c < columns; ++c)
        text += line;
    return text;
}

// Column 0 holds an empty cell above picture 8 of type 1, and column 1 is empty. The single type-1
// object at (32, 0) gives the start position and is not a play object.
const std::string kWorkedExample = "2\n2\n1\n .8{1.\n . .\n1.32.0.\n";

struct FileCase {
    const char* name;
    std::string file;
    s16 columns, rows;
    std::string saved;          // what the editor's level writes back
    bool hasStart;
    s16 startX, startY;
    std::string editorObjects;  // "type@x,y" per marker, in list order
    std::string playObjects;    // "G" goal or "S" squid, then "x,y", in list order
};

// Each marker must use the icon sheet with frame column objectType - 1 on row 0. The markers are
// then listed as type@x,y in list order.
std::string DescribeEditorObjects(CLevel& level) {
    std::string text;
    for (CPhySprite* o : level.objects) {
        EXPECT_EQ(level.imageBank->objectIconImage, o->image);
        EXPECT_EQ(o->objectType - 1, o->frameColumn);
        EXPECT_EQ(0, o->frameRow);
        EXPECT_EQ(1, o->colorKeyEnabled);
        EXPECT_EQ(32, o->frameWidth);
        if (!text.empty())
            text += " ";
        text += std::to_string(o->objectType) + "@" + std::to_string(o->x) + "," + std::to_string(o->y);
    }
    return text;
}

// Play objects carry objectType 0, so each kind is recovered by dynamic_cast and checked against
// its bank resource.
std::string DescribePlayObjects(CLevel& level) {
    std::string text;
    for (CPhySprite* o : level.objects) {
        EXPECT_EQ(1, o->colorKeyEnabled);
        EXPECT_EQ(32, o->frameWidth);
        EXPECT_EQ(32, o->frameHeight);
        EXPECT_EQ(0, o->objectType);
        std::string kind = "?";
        if (CGoalObject* goal = dynamic_cast<CGoalObject*>(o)) {
            kind = "G";
            EXPECT_EQ(&level.levelComplete, goal->completeFlag);
            EXPECT_EQ(level.imageBank->goalImage, goal->image);
        } else if (CSquidMonster* squid = dynamic_cast<CSquidMonster*>(o)) {
            kind = "S";
            EXPECT_EQ(level.soundBank->splatSound, squid->deathSound);
            EXPECT_EQ(level.imageBank->squidImage, squid->image);
        }
        if (!text.empty())
            text += " ";
        text += kind + std::to_string(o->x) + "," + std::to_string(o->y);
    }
    return text;
}

// The column lines of a level text, after its three header lines.
std::string GridLines(const std::string& text, int columns) {
    size_t begin = 0;
    // Skips the three header lines and then takes the next columns lines.
    for (int i = 0; i < 3 && begin != std::string::npos; ++i)
        begin = text.find('\n', begin) + 1;
    size_t end = begin;
    for (int i = 0; i < columns && end != std::string::npos; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(begin, end - begin);
}

// Every tile must sit at its cell's corner in 32-pixel units, with the level's sheet and color
// key.
void ExpectGridShape(CLevel& level, s16 columns, s16 rows) {
    ASSERT_EQ(columns, level.columns);
    ASSERT_EQ(rows, level.rows);
    ASSERT_EQ((size_t)columns, level.tiles.size());
    EXPECT_EQ(columns * 32, level.pixelWidth);
    EXPECT_EQ(rows * 32, level.pixelHeight);
    for (s16 c = 0; c < columns; ++c) {
        ASSERT_EQ((size_t)rows, level.tiles[c].size()) << "column " << c;
        for (s16 r = 0; r < rows; ++r) {
            const CTile* tile = level.tiles[c][r];
            if (!tile)
                continue;
            ASSERT_EQ(c * 32, tile->x);
            ASSERT_EQ(r * 32, tile->y);
            ASSERT_EQ(32, tile->frameWidth);
            ASSERT_EQ(32, tile->frameHeight);
            ASSERT_EQ(1, tile->colorKeyEnabled);
            ASSERT_EQ(level.image, tile->image);
        }
    }
}
}

TEST(LevelFile, ReadsEachFileAndWritesItBack) {
    // The fallback grid: 300 columns of 100 cells, each holding picture 0 of type 0.
    const std::string bigZeros = UniformLevel(300, 100, "0{0.");
    // Far longer than any field the reader could keep whole.
    const std::string blanks(5000, ' '), zeros(5000, '0'), nines(5000, '9'), junk(5000, 'x');
    // In "objects", six lines are read. Types 4 and 0 are dropped, types 1, 2, 3, 1 are kept, and
    // the last type-1 line gives the start position (0, 32). Type 2 becomes a goal and type 3 a
    // squid. In "wrapping coordinates", 65568 is saved as 32, which is 65568 - 65536. In "count
    // above the lines", only the lines present are read and the saved count is 1.
    const FileCase cases[] = {
        {"clean", kWorkedExample, 2, 2, kWorkedExample, true, 32, 0, "1@32,0", ""},
        {"carriage returns", "2\r\n2\r\n1\r\n .8{1.\r\n . .\r\n1.32.0.\r\n", 2, 2, kWorkedExample, true, 32, 0,
         "1@32,0", ""},
        {"junk after numbers", "2 columns\n2rows\n1 object\n .8{1.junk\n . .\n1.32.0.\n", 2, 2, kWorkedExample, true,
         32, 0, "1@32,0", ""},
        // The first column lacks a cell: the newline opens a tile (0, 0) and every later field shifts.
        {"short column line", "2\n2\n1\n8{1.\n . .\n1.32.0.\n", 2, 2, "2\n2\n0\n8{1.0{0.\n1{1.32{32.\n", false, 0,
         0, "", ""},
        {"last cell without its dot", "1\n2\n0\n .8{1", 1, 2, "1\n2\n0\n .8{1.\n", false, 0, 0, "", ""},
        {"ends inside the grid", "2\n2\n0\n .8{1.\n", 2, 2, "2\n2\n0\n .8{1.\n0{0.0{0.\n", false, 0, 0, "", ""},
        {"cell texts", "1\n7\n0\n8.8{.{3..  . 8{1.65544{70000.\n", 1, 7,
         "1\n7\n0\n8{8.8{0.0{3.0{0.0{0.8{1.8{4464.\n", false, 0, 0, "", ""},
        {"extra cells dropped", "1\n2\n0\n .8{1.5{1.9{9.\n", 1, 2, "1\n2\n0\n .8{1.\n", false, 0, 0, "", ""},
        // 65537 and 65538 wrap to 1 and 2; 99999999999 saturates and wraps to -1, so no object is read.
        {"wrapping header", "65537\n65538\n99999999999\n .8{1.\n2.0.0.\n", 1, 2, "1\n2\n0\n .8{1.\n", false, 0, 0,
         "", ""},
        {"negative count", "1\n1\n-3\n .\n2.0.0.\n", 1, 1, "1\n1\n0\n .\n", false, 0, 0, "", ""},
        {"objects", "1\n1\n6\n .\n1.32.0.\n4.32.32.\n0.0.0.\n2.40.70.\n3.64.0.\n1.0.32.\n", 1, 1,
         "1\n1\n4\n .\n1.32.0.\n2.32.64.\n3.64.0.\n1.0.32.\n", true, 0, 32, "1@32,0 2@40,70 3@64,0 1@0,32",
         "G40,70 S64,0"},
        {"count above the lines", "1\n1\n3\n .\n2.0.0.\n", 1, 1, "1\n1\n1\n .\n2.0.0.\n", false, 0, 0, "2@0,0",
         "G0,0"},
        {"count below the lines", "1\n1\n1\n .\n2.0.0.\n3.32.0.\n", 1, 1, "1\n1\n1\n .\n2.0.0.\n", false, 0, 0,
         "2@0,0", "G0,0"},
        {"wrapping coordinates", "1\n1\n1\n .\n3.65568.-32.\n", 1, 1, "1\n1\n1\n .\n3.32.-32.\n", false, 0, 0,
         "3@32,-32", "S32,-32"},
        {"largest kept size", "299\n99\n0\n", 299, 99, UniformLevel(299, 99, "0{0."), false, 0, 0, "", ""},
        {"header zero", "0\n0\n0\n", 300, 100, bigZeros, false, 0, 0, "", ""},
        {"header too large", "301\n150\n0\n", 300, 100, bigZeros, false, 0, 0, "", ""},
        {"header at the limits", "300\n100\n0\n", 300, 100, bigZeros, false, 0, 0, "", ""},
        {"header without numbers", "abc\n\n-5\n", 300, 100, bigZeros, false, 0, 0, "", ""},
        {"empty file", "", 300, 100, bigZeros, false, 0, 0, "", ""},
        {"long blank run before a cell", "1\n2\n0\n" + blanks + "8{1. .\n", 1, 2, "1\n2\n0\n8{1. .\n", false, 0, 0,
         "", ""},
        {"long blank run after the brace", "1\n1\n0\n8{" + blanks + "2.\n", 1, 1, "1\n1\n0\n8{2.\n", false, 0, 0, "",
         ""},
        {"long blank run before the columns", blanks + "2\n1\n0\n .\n .\n", 2, 1, "2\n1\n0\n .\n .\n", false, 0, 0, "",
         ""},
        {"long blank runs before object fields",
         "1\n1\n2\n .\n" + blanks + "1." + blanks + "0." + blanks + "32.\n" + blanks + "2." + blanks + "64." + blanks +
             "32.\n",
         1, 1, "1\n1\n2\n .\n1.0.32.\n2.64.32.\n", true, 0, 32, "1@0,32 2@64,32", "G64,32"},
        {"a cell of blanks alone is a tile", "1\n1\n0\n" + blanks + ".\n", 1, 1, "1\n1\n0\n0{0.\n", false, 0, 0, "",
         ""},
        {"long junk before the brace", "1\n1\n0\n" + junk + "{3.\n", 1, 1, "1\n1\n0\n0{3.\n", false, 0, 0, "", ""},
        {"long zero runs", zeros + "1\n1\n0\n" + zeros + "7.\n", 1, 1, "1\n1\n0\n7{7.\n", false, 0, 0, "", ""},
        // Saturated at the 32-bit limits, then cut to 16 bits: -2147483648 gives 0, 2147483647 gives -1.
        {"long digit runs saturate", "1\n1\n0\n-" + nines + "{" + nines + ".\n", 1, 1, "1\n1\n0\n0{-1.\n", false, 0,
         0, "", ""},
    };
    // In "cell texts", a cell with no brace uses its number as both picture and type (8. becomes
    // 8{8.). Numbers wrap at 16 bits (65544 becomes 8 and 70000 becomes 4464). " ." is empty,
    // while "." and "  ." become picture 0, type 0.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            LevelFixture level(1);
            // On the editor level, the saved text must equal the case's text exactly.
            LoadText(*level, c.file);
            ExpectGridShape(*level, c.columns, c.rows);
            EXPECT_EQ(c.editorObjects, DescribeEditorObjects(*level));
            ASSERT_EQ(c.hasStart, level->startPosition != NULL);
            if (c.hasStart) {
                EXPECT_EQ(c.startX, level->startPosition->x);
                EXPECT_EQ(c.startY, level->startPosition->y);
            }
            EXPECT_EQ(c.saved, SaveText(*level));
        }
        {
            LevelFixture level(0);
            // On the play level, objects become actors, so only the grid shape and the objects are
            // checked here.
            LoadText(*level, c.file);
            ExpectGridShape(*level, c.columns, c.rows);
            EXPECT_EQ(c.playObjects, DescribePlayObjects(*level));
            ASSERT_EQ(c.hasStart, level->startPosition != NULL);
            if (c.hasStart) {
                EXPECT_EQ(c.startX, level->startPosition->x);
                EXPECT_EQ(c.startY, level->startPosition->y);
            }
            // The play level writes the same grid as the editor's.
            EXPECT_EQ(GridLines(c.saved, c.columns), GridLines(SaveText(*level), c.columns));
        }
    }
}

TEST(LevelFile, SavesThirtyTwoPixelUnitsAtEveryZoom) {
    // Zoom 3 is reached by applying zoom 2 and then zoom 3.
    for (u8 zoom : {1, 2, 3}) {
        SCOPED_TRACE((int)zoom);
        LevelFixture level(1);
        LoadText(*level, kWorkedExample);
        if (zoom != 1) {
            level->pendingZoom = 2;
            level->ApplyZoom();
            if (zoom == 3) {
                level->pendingZoom = 3;
                level->ApplyZoom();
            }
        }
        const s16 cell = level->cellSize;
        // Saving converts positions back to 32-pixel units, so the text matches the file at every
        // zoom, and the object is left on its cell in the current cell size.
        EXPECT_EQ(kWorkedExample, SaveText(*level));
        ASSERT_EQ(1u, level->objects.size());
        EXPECT_EQ(cell, level->objects[0]->x);  // back on its cell after the save
        EXPECT_EQ(0, level->objects[0]->y);
    }
}

TEST(LevelFile, SaveSnapsObjectsToTheirCells) {
    LevelFixture level(1);
    level->CreateEmpty(3, 3);
    level->pendingZoom = 2;
    level->ApplyZoom();
    // At zoom 2 the cells are 8 pixels, so (8, 16) is cell (1, 2), which is saved as 32.64.
    CPhySprite* marker = AddMarker(*level, OBJECT_GOAL, 8, 16);
    level->objects[0]->SetFrameSize(8, 8);
    // (13, 23) lies in the same cell, so it is saved the same way as the marker.
    CPhySprite* loose = AddMarker(*level, OBJECT_SQUID, 13, 23);
    loose->SetFrameSize(8, 8);
    const std::string text = SaveText(*level);
    EXPECT_NE(std::string::npos, text.find("\n2.32.64.\n3.32.64.\n")) << text;
    EXPECT_EQ(8, marker->x);
    EXPECT_EQ(16, marker->y);
    EXPECT_EQ(8, loose->x);  // snapped toward zero and left there
    EXPECT_EQ(16, loose->y);
}

TEST(LevelFile, EditorSaveRuleTypesTheWorkedExample) {
    LevelFixture level(1);
    LoadText(*level, kWorkedExample);
    level->AssignCollisionTypes();
    // Picture 8 alone in the bottom of column 0 gets type 9, the same result as the collision-type
    // case "lone tile of the worked example".
    EXPECT_EQ("2\n2\n1\n .8{9.\n . .\n1.32.0.\n", SaveText(*level));
}

TEST(LevelFile, FallbackLevelWritesItsFloor) {
    LevelFixture level(1);
    level->CreateEmpty(10, 10);
    EXPECT_EQ(320, level->pixelWidth);
    EXPECT_EQ(320, level->pixelHeight);
    EXPECT_EQ(nullptr, level->startPosition);
    EXPECT_TRUE(level->objects.empty());
    std::string expected = "10\n10\n0\n";
    for (int c = 0; c < 10; ++c)
        expected += " . . . . . . . . .8{1.\n";
    const std::string saved = SaveText(*level);
    // An 8-character header plus ten column lines of 23 characters each gives 238.
    EXPECT_EQ(238u, saved.size());
    EXPECT_EQ(expected, saved);
    level->AssignCollisionTypes();
    std::string typed = expected;
    // Replaces the type digit after each "8{" with 2, the type AssignCollisionTypes gives a bottom
    // floor row.
    for (size_t at = typed.find("8{1."); at != std::string::npos; at = typed.find("8{1.", at))
        typed[at + 2] = '2';
    EXPECT_EQ(typed, SaveText(*level));
    const CTile* floor = level->GetTile(4, 9);
    ASSERT_NE(nullptr, floor);
    // Cell (4, 9) is at 4 × 32 = 128 and 9 × 32 = 288.
    EXPECT_EQ(128, floor->x);
    EXPECT_EQ(288, floor->y);
    EXPECT_EQ(1, floor->colorKeyEnabled);
}
