#include "tests/test_level_fixture.h"

namespace {
const std::vector<TileKind> kSolid = {{'#', 8, 1}};
}

TEST(LevelGrid, LooksUpCellsAndPixels) {
    LevelFixture level(1);
    BuildGrid(*level, {"#..", "...", "##."}, kSolid);
    EXPECT_NE(nullptr, level->GetTile(0, 0));
    EXPECT_EQ(nullptr, level->GetTile(1, 0));  // empty cell
    EXPECT_EQ(nullptr, level->GetTile(-1, 0));
    EXPECT_EQ(nullptr, level->GetTile(0, -1));
    EXPECT_EQ(nullptr, level->GetTile(3, 0));
    EXPECT_EQ(nullptr, level->GetTile(0, 3));

    // Screen coordinates with the level scrolled left and up.
    level->SetPosition(-20, -40);
    struct Case { s16 px, py; s16 column, row; } cases[] = {
        {-20 + 0, -40 + 64, 0, 2},
        {-20 + 63, 30, 1, 2},
        {-21, 30, 0, 2},    // one pixel left of the level: -1 / 32 truncates to column 0
        {-20 - 32, 30, -1, -1},
        {-20 - 31, 30, 0, 2},
        {-20 + 96, 30, -1, -1},
        {0, -1, -1, -1},   // above the screen: nothing, though the level reaches up there
        {0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        CTile* expected = c.column < 0 ? NULL : level->GetTile(c.column, c.row);
        EXPECT_EQ(expected, level->GetTileAtPixel(c.px, c.py)) << c.px << "," << c.py;
    }
    EXPECT_EQ(level->GetTile(0, 2), level->GetTileAtPixel(-21, 30));
    ASSERT_NE(nullptr, level->GetTile(0, 2));
    // Scrolled below the screen's top, a point at y = -1 still finds nothing.
    level->SetPosition(0, 40);
    EXPECT_EQ(nullptr, level->GetTileAtPixel(5, -1));
    EXPECT_EQ(level->GetTile(0, 0), level->GetTileAtPixel(5, 10));  // -30 / 32 truncates to row 0
    EXPECT_EQ(nullptr, level->GetTileAtPixel(5, 8));
}

TEST(LevelGrid, GrowsAndShrinksBackToTheSameGrid) {
    LevelFixture level(1);
    BuildGrid(*level, {"#.", ".#"}, kSolid);
    CTile* a = level->GetTile(0, 0);
    CTile* b = level->GetTile(1, 1);
    level->AddColumn();
    EXPECT_EQ(3, level->columns);
    ASSERT_EQ(3u, level->tiles.size());
    EXPECT_EQ(2u, level->tiles[2].size());
    EXPECT_TRUE(level->IsColumnEmpty(2));
    level->AddRow();
    EXPECT_EQ(3, level->rows);
    for (const auto& column : level->tiles)
        EXPECT_EQ(3u, column.size());
    EXPECT_TRUE(level->IsRowEmpty(2));
    EXPECT_FALSE(level->IsRowEmpty(1));
    EXPECT_FALSE(level->IsColumnEmpty(0));
    level->RemoveLastRow();
    level->RemoveLastColumn();
    EXPECT_EQ(2, level->columns);
    EXPECT_EQ(2, level->rows);
    ASSERT_EQ(2u, level->tiles.size());
    EXPECT_EQ(2u, level->tiles[0].size());
    EXPECT_EQ(2u, level->tiles[1].size());
    EXPECT_EQ(a, level->GetTile(0, 0));
    EXPECT_EQ(b, level->GetTile(1, 1));

    // Set and remove.
    CTile* added = new CTile(level->image, level->target, 32, 32, 32, 0, 4, 1);
    level->SetTile(1, 0, added);
    EXPECT_EQ(added, level->GetTile(1, 0));
    level->RemoveTile(1, 0);
    EXPECT_EQ(nullptr, level->GetTile(1, 0));
    level->RemoveTile(1, 0);  // an empty cell stays empty
    EXPECT_EQ(nullptr, level->GetTile(1, 0));
}

TEST(LevelGrid, EmptinessOfAGridWithoutColumnsOrRows) {
    LevelFixture level(1);
    level->CreateEmpty(0, 4);
    EXPECT_TRUE(level->IsRowEmpty(0));
    level->AddRow();
    EXPECT_EQ(5, level->rows);
    level->RemoveLastRow();
    level->RemoveLastRow();
    EXPECT_EQ(3, level->rows);  // rows shrink also without columns

    LevelFixture flat(1);
    flat.level->CreateEmpty(3, 0);
    EXPECT_TRUE(flat->IsColumnEmpty(1));
}

// Dropping a column or a row kills every object whose cell lies in it, visible or not, and the start
// position goes with a start object.
TEST(LevelGrid, ShrinkingKillsEveryObjectInTheDroppedCells) {
    LevelFixture level(1);
    BuildGrid(*level, std::vector<std::string>(12, "..."), kSolid);
    CPhySprite* start = AddMarker(*level, OBJECT_START, 64, 0);
    CPhySprite* stacked = AddMarker(*level, OBJECT_GOAL, 64, 0);
    CPhySprite* offset = AddMarker(*level, OBJECT_SQUID, 70, 40);
    CPhySprite* below = AddMarker(*level, OBJECT_SQUID, 64, 300);  // outside the screen window
    CPhySprite* neighbour = AddMarker(*level, OBJECT_SQUID, 32, 352);
    level->UpdateObjects(0);
    ASSERT_EQ(3u, level->visibleObjects.size());
    CPhySprite* unlisted = AddMarker(*level, OBJECT_GOAL, 64, 64);  // not yet in the visible list
    ASSERT_NE(nullptr, level->startPosition);

    level->RemoveLastColumn();
    EXPECT_EQ(2, level->columns);
    EXPECT_EQ(nullptr, level->startPosition);
    EXPECT_EQ(0, start->alive);
    EXPECT_EQ(0, stacked->alive);
    EXPECT_EQ(0, offset->alive);
    EXPECT_EQ(0, below->alive);
    EXPECT_EQ(0, unlisted->alive);
    EXPECT_EQ(1, neighbour->alive);

    // The dead stay in the list until the next object pass deletes them.
    EXPECT_EQ(6u, level->objects.size());
    level->UpdateObjects(0);
    ASSERT_EQ(1u, level->objects.size());
    EXPECT_EQ(neighbour, level->objects[0]);

    CPhySprite* top = AddMarker(*level, OBJECT_START, 0, 0);
    CPhySprite* low = AddMarker(*level, OBJECT_GOAL, 40, 370);
    level->RemoveLastRow();
    EXPECT_EQ(11, level->rows);
    EXPECT_EQ(0, neighbour->alive);
    EXPECT_EQ(0, low->alive);
    EXPECT_EQ(1, top->alive);
    ASSERT_NE(nullptr, level->startPosition);
    EXPECT_EQ(0, level->startPosition->x);
    for (const auto& column : level->tiles)
        EXPECT_EQ(11u, column.size());
}

TEST(LevelGrid, ShrinkingAtTheSmallZoomUsesItsCellSize) {
    LevelFixture level(1);
    BuildGrid(*level, {"...", "...", "..."}, kSolid);
    AddMarker(*level, OBJECT_START, 64, 64);
    CPhySprite* middle = AddMarker(*level, OBJECT_GOAL, 32, 32);
    level->pendingZoom = 2;
    level->ApplyZoom();
    level->RemoveLastColumn();
    EXPECT_EQ(nullptr, level->startPosition);
    EXPECT_EQ(1, middle->alive);
    level->RemoveLastRow();
    EXPECT_EQ(1, middle->alive);
    level->RemoveLastRow();
    EXPECT_EQ(0, middle->alive);
}

TEST(LevelObjects, RemoveObjectAtAndTheStartPosition) {
    LevelFixture level(1);
    level->CreateEmpty(5, 5);
    CPhySprite* first = AddMarker(*level, OBJECT_START, 32, 0);
    ASSERT_NE(nullptr, level->startPosition);
    CPhySprite* second = AddMarker(*level, OBJECT_START, 64, 32);
    EXPECT_EQ(64, level->startPosition->x);
    EXPECT_EQ(32, level->startPosition->y);
    AddMarker(*level, OBJECT_SQUID, 96, 0);

    // Nothing is found before an object pass has listed the objects.
    EXPECT_EQ(nullptr, level->FindObjectAt(96, 0));
    EXPECT_EQ(-1, level->RemoveObjectAt(96, 0));
    level->UpdateObjects(0);

    EXPECT_EQ(-1, level->RemoveObjectAt(97, 0));
    EXPECT_EQ(3u, level->objects.size());
    EXPECT_EQ(3, level->RemoveObjectAt(96, 0));
    ASSERT_NE(nullptr, level->startPosition);
    EXPECT_EQ(1, level->RemoveObjectAt(64, 32));
    EXPECT_EQ(nullptr, level->startPosition);
    EXPECT_EQ(0, second->alive);
    EXPECT_EQ(1, first->alive);
    EXPECT_EQ(3u, level->objects.size());  // dead, not yet deleted
    level->UpdateObjects(0);
    EXPECT_EQ(1u, level->objects.size());
    // The older start object goes as well; the start position stays cleared.
    EXPECT_EQ(1, level->RemoveObjectAt(32, 0));
    EXPECT_EQ(nullptr, level->startPosition);
}

TEST(LevelObjects, FindObjectInRectTakesTheFirstOverlapEdgesIncluded) {
    LevelFixture level(1);
    level->CreateEmpty(10, 10);
    CPhySprite* a = AddMarker(*level, OBJECT_GOAL, 100, 100);
    CPhySprite* b = AddMarker(*level, OBJECT_SQUID, 110, 100);
    b->boxLeft = 4;
    b->boxRight = 20;
    b->boxTop = 2;
    b->boxBottom = 30;
    level->UpdateObjects(0);
    struct Case { s16 l, t, r, b; CPhySprite* expected; } cases[] = {
        {0, 0, 99, 200, NULL},
        {0, 0, 100, 200, a},         // right edge on a's left
        {132, 0, 200, 200, a},       // left edge on a's right (x + 32)
        {133, 0, 200, 200, NULL},    // b's box ends at 130
        {120, 0, 200, 200, a},       // both overlap: the earlier entry wins
        {0, 0, 200, 99, NULL},
        {0, 132, 200, 300, a},
        {0, 133, 200, 300, NULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, level->FindObjectInRect(c.l, c.t, c.r, c.b)) << c.l << "," << c.t << "," << c.r;
    a->SetPosition(300, 300);
    EXPECT_EQ(b, level->FindObjectInRect(120, 0, 200, 200));
    EXPECT_EQ(nullptr, level->FindObjectInRect(131, 0, 200, 200));
    EXPECT_EQ(b, level->FindObjectInRect(0, 0, 114, 102));
    EXPECT_EQ(nullptr, level->FindObjectInRect(0, 0, 113, 102));
}
