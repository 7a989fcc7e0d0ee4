#include "level/Tile.h"
#include "tests/TestSupport.h"

namespace {
struct CollideCase {
    s16 type;
    ProbeSide side;
    s16 px, py, qx, qy;
    s16 expectX, expectY;
    int expectResult;
};

// A 32 x 32 tile at (0, 0) unless a case says otherwise.
const CollideCase kCollideCases[] = {
    // Solid block: floor, with its two lowest rows left alone.
    {1, PROBE_BOTTOM, 10, 5, 10, 5, 10, 0, 1},
    {1, PROBE_BOTTOM, 10, 30, 10, 30, 10, 0, 1},
    {1, PROBE_BOTTOM, 10, 31, 10, 31, 10, 31, 1},
    // Ceiling: the probe must lie two rows below the top row.
    {1, PROBE_TOP, 10, 20, 10, 20, 10, 32, 1},
    {1, PROBE_TOP, 10, 2, 10, 2, 10, 32, 1},
    {1, PROBE_TOP, 10, 1, 10, 1, 10, 1, 1},
    // Left face (met by the right probe), with the two rightmost columns left alone.
    {1, PROBE_RIGHT, 5, 16, 5, 16, 0, 16, 1},
    {1, PROBE_RIGHT, 30, 16, 30, 16, 0, 16, 1},
    {1, PROBE_RIGHT, 31, 16, 31, 16, 31, 16, 1},
    // Right face (met by the left probe).
    {1, PROBE_LEFT, 20, 16, 20, 16, 32, 16, 1},
    {1, PROBE_LEFT, 2, 16, 2, 16, 32, 16, 1},
    {1, PROBE_LEFT, 1, 16, 1, 16, 1, 16, 1},
    // Floor only.
    {2, PROBE_BOTTOM, 10, 5, 10, 5, 10, 0, 1},
    {2, PROBE_TOP, 10, 20, 10, 20, 10, 20, 1},
    {2, PROBE_LEFT, 20, 16, 20, 16, 20, 16, 1},
    {2, PROBE_RIGHT, 5, 16, 5, 16, 5, 16, 1},
    // Ceiling only.
    {3, PROBE_TOP, 10, 20, 10, 20, 10, 32, 1},
    {3, PROBE_BOTTOM, 10, 5, 10, 5, 10, 5, 1},
    {3, PROBE_RIGHT, 5, 16, 5, 16, 5, 16, 1},
    // Slopes test the edge point and never move x.
    {4, PROBE_BOTTOM, 12, 31, 8, 30, 12, 24, 1},
    {4, PROBE_BOTTOM, 8, 20, 8, 20, 8, 20, 1},
    {5, PROBE_BOTTOM, 8, 30, 8, 30, 8, 8, 1},
    {4, PROBE_RIGHT, 31, 31, 31, 31, 31, 31, 1},
    {4, PROBE_RIGHT, 29, 31, 29, 31, 29, 3, 1},
    {4, PROBE_RIGHT, 30, 31, 30, 31, 30, 2, 1},
    {5, PROBE_LEFT, 1, 20, 1, 20, 1, 20, 1},
    {5, PROBE_LEFT, 2, 20, 2, 20, 2, 2, 1},
    {4, PROBE_LEFT, 20, 30, 20, 30, 20, 12, 1},
    {4, PROBE_TOP, 10, 20, 10, 20, 10, 20, 1},
    {5, PROBE_TOP, 10, 20, 10, 20, 10, 20, 1},
    // Floor and ceiling; floor, ceiling and one face.
    {8, PROBE_TOP, 10, 20, 10, 20, 10, 32, 1},
    {8, PROBE_BOTTOM, 10, 5, 10, 5, 10, 0, 1},
    {8, PROBE_RIGHT, 5, 16, 5, 16, 5, 16, 1},
    {8, PROBE_LEFT, 20, 16, 20, 16, 20, 16, 1},
    {9, PROBE_LEFT, 20, 16, 20, 16, 32, 16, 1},
    {9, PROBE_RIGHT, 5, 16, 5, 16, 5, 16, 1},
    {9, PROBE_BOTTOM, 10, 5, 10, 5, 10, 0, 1},
    {10, PROBE_RIGHT, 5, 16, 5, 16, 0, 16, 1},
    {10, PROBE_LEFT, 20, 16, 20, 16, 20, 16, 1},
    {10, PROBE_TOP, 10, 20, 10, 20, 10, 32, 1},
    // No shape at all.
    {6, PROBE_BOTTOM, 10, 5, 10, 5, 10, 5, 0},
    {7, PROBE_TOP, 10, 20, 10, 20, 10, 20, 0},
    {0, PROBE_BOTTOM, 10, 5, 10, 5, 10, 5, 0},
    {11, PROBE_RIGHT, 5, 16, 5, 16, 5, 16, 0},
    {-1, PROBE_LEFT, 20, 16, 20, 16, 20, 16, 0},
    {32767, PROBE_BOTTOM, 10, 5, 10, 5, 10, 5, 0},
    // A side outside 0 to 3 gets no test but keeps the type's result.
    {1, 4, 10, 5, 10, 5, 10, 5, 1},
    {0, 255, 10, 5, 10, 5, 10, 5, 0},
};
}

TEST(TileCollide, AppliesTheShapeOfEachTypeAndSide) {
    SDL_Surface* sheet = MakeSurface(308, 320);
    CTile tile(sheet, sheet, 32, 32, 0, 0, 1, 0);
    for (const CollideCase& c : kCollideCases) {
        tile.SetCollisionType(c.type);
        // A stale answer from the previous case must not leak into this one.
        tile.resolvedX = tile.resolvedY = -999;
        const int result = tile.Collide(c.side, c.px, c.py, c.qx, c.qy);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " side " << (int)c.side << " P(" << c.px << ","
                                        << c.py << ") Q(" << c.qx << "," << c.qy << ")");
        EXPECT_EQ(c.expectResult, result);
        EXPECT_EQ(c.expectX, tile.GetResolvedX());
        EXPECT_EQ(c.expectY, tile.GetResolvedY());
    }
    SDL_FreeSurface(sheet);
}

TEST(TileCollide, UsesTheTilesOwnPlaceAndSize) {
    SDL_Surface* sheet = MakeSurface(308, 320);
    // An 8 x 8 tile at (64, 32), as the editor's middle zoom makes them.
    CTile small(sheet, sheet, 8, 8, 64, 32, 1, 1);
    EXPECT_EQ(1, small.Collide(PROBE_BOTTOM, 66, 37, 66, 37));
    EXPECT_EQ(32, small.GetResolvedY());
    EXPECT_EQ(1, small.Collide(PROBE_BOTTOM, 66, 38, 66, 38));
    EXPECT_EQ(32, small.GetResolvedY());
    EXPECT_EQ(1, small.Collide(PROBE_BOTTOM, 66, 39, 66, 39));  // its lowest row is left alone
    EXPECT_EQ(39, small.GetResolvedY());
    EXPECT_EQ(1, small.Collide(PROBE_LEFT, 67, 36, 67, 36));
    EXPECT_EQ(72, small.GetResolvedX());
    small.SetCollisionType(4);  // rising slope: surface at 40 - (qx - 64)
    EXPECT_EQ(1, small.Collide(PROBE_BOTTOM, 60, 39, 66, 39));
    EXPECT_EQ(60, small.GetResolvedX());
    EXPECT_EQ(38, small.GetResolvedY());

    // Sums are widened, so a probe near the bottom of the 16-bit range does not wrap into a push.
    CTile high(sheet, sheet, 32, 32, 0, -32768, 1, 1);
    EXPECT_EQ(1, high.Collide(PROBE_TOP, 10, -32768, 10, -32768));
    EXPECT_EQ(-32768, high.GetResolvedY());
    SDL_FreeSurface(sheet);
}

TEST(TileTest, PicksItsSheetCellFromTheTileNumber) {
    SDL_Surface* sheet = MakeSurface(308, 320);
    struct Case { s16 number, column, row; } cases[] = {{1, 0, 0}, {7, 6, 0}, {8, 0, 1}, {70, 6, 9}, {22, 0, 3}};
    for (const Case& c : cases) {
        CTile tile(sheet, sheet, 32, 32, 0, 0, c.number, 5);
        EXPECT_EQ(c.column, tile.frameColumn) << c.number;
        EXPECT_EQ(c.row, tile.frameRow) << c.number;
        EXPECT_EQ(c.number, tile.tileNumber);
        EXPECT_EQ(5, tile.collisionType);
        EXPECT_EQ(0, tile.GetResolvedX());
        EXPECT_EQ(0, tile.GetResolvedY());
    }
    CTile tile(sheet, sheet, 32, 32, 0, 0, 8, 9);
    tile.SetTileNumber(70);
    EXPECT_EQ(9, tile.collisionType);
    EXPECT_EQ(6, tile.frameColumn);
    EXPECT_EQ(9, tile.frameRow);
    tile.SetCollisionType(2);
    EXPECT_EQ(70, tile.tileNumber);
    EXPECT_EQ(6, tile.frameColumn);
    EXPECT_EQ(9, tile.frameRow);
    SDL_FreeSurface(sheet);
}
