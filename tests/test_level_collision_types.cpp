#include "tests/test_level_fixture.h"

namespace {
// Every tile is placed with type 1, as the editor places them. '#' is a solid picture (8), '/' and
// '\' the slope pictures 2 and 3, 'o' a picture outside the tables (1), '7' picture 7, 'z' the
// picture 0 that a damaged file leaves behind, 'r' and 'f' the other slope pictures 50 and 44,
// 'b' the solid picture 63.
const std::vector<TileKind> kLegend = {{'#', 8, 1},  {'/', 2, 1},  {'\\', 3, 1}, {'o', 1, 1}, {'7', 7, 1},
                                       {'z', 0, 1},  {'r', 50, 1}, {'f', 44, 1}, {'b', 63, 1}};

// The grid's types as a picture: '.' empty, the type as a digit, 'A' for 10.
std::vector<std::string> TypesOf(CLevel& level) {
    std::vector<std::string> rows((size_t)level.rows, std::string((size_t)level.columns, '.'));
    for (s16 c = 0; c < level.columns; ++c)
        for (s16 r = 0; r < level.rows; ++r)
            if (const CTile* tile = level.GetTile(c, r))
                rows[r][c] = tile->collisionType == 10 ? 'A' : (char)('0' + tile->collisionType);
    return rows;
}

struct TypeCase {
    const char* name;
    std::vector<std::string> grid;
    std::vector<std::string> expected;
};
}

TEST(CollisionTypes, FollowFromPicturesAndSolidNeighbours) {
    const TypeCase cases[] = {
        {"floor along the bottom", {"....", "....", "####"}, {"....", "....", "2222"}},
        {"run above empty cells", {".....", ".###.", "....."}, {".....", ".A89.", "....."}},
        {"run from the left edge", {"###..", "....."}, {"889..", "....."}},
        {"run to the right edge", {"..###", "....."}, {"..A88", "....."}},
        {"pillar", {"..#..", "..#..", "..#.."}, {"..1..", "..1..", "..1.."}},
        {"enclosed and open bottoms", {"###", "#.#"}, {"282", "9.A"}},
        {"single cell grid", {"#"}, {"2"}},
        {"block between slopes", {".....", "./#\\.", "....."}, {".....", ".485.", "....."}},
        {"other slope pictures", {"r#f", "..."}, {"485", "..."}},
        {"passable neighbours", {"o#o", "..."}, {"010", "..."}},
        {"picture 7 placed solid", {"7", "."}, {"0", "."}},
        {"picture 0 of a damaged file", {"z#", ".."}, {"0A", ".."}},
        {"lone tile of the worked example", {"..", "#."}, {"..", "9."}},
        {"last solid picture", {".b.", "..."}, {".1.", "..."}},
        {"diagonals and above play no part", {"#.#", ".#.", "#.#"}, {"9.A", ".1.", "9.A"}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture level(1);
        BuildGrid(*level, c.grid, kLegend);
        level->AssignCollisionTypes();
        EXPECT_EQ(c.expected, TypesOf(*level));
        // A second call starts again from the pictures and lands on the same types.
        level->AssignCollisionTypes();
        EXPECT_EQ(c.expected, TypesOf(*level));
    }
}

TEST(CollisionTypes, FallbackLevelFloorBecomesFloorOnly) {
    LevelFixture level(1);
    level->CreateEmpty(10, 10);
    level->AssignCollisionTypes();
    for (s16 c = 0; c < 10; ++c) {
        ASSERT_NE(nullptr, level->GetTile(c, 9));
        EXPECT_EQ(2, level->GetTile(c, 9)->collisionType) << c;
        EXPECT_EQ(8, level->GetTile(c, 9)->tileNumber) << c;
        for (s16 r = 0; r < 9; ++r)
            EXPECT_EQ(nullptr, level->GetTile(c, r));
    }
}
