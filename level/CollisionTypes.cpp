#include <vector>
#include "level/Level.h"

namespace {
// The pictures decide the first type: slopes, solid blocks, everything else passable.
s16 TypeOfPicture(s16 tileNumber) {
    static const s16 risingSlopes[] = {2, 22, 43, 50};
    static const s16 fallingSlopes[] = {3, 24, 44, 51};
    static const s16 solidBlocks[] = {4,  5,  6,  8,  9,  10, 11, 12, 13, 15, 17, 18, 19, 27, 28, 29,
                                      34, 35, 38, 39, 40, 41, 45, 46, 54, 55, 59, 60, 61, 62, 63};
    for (s16 n : risingSlopes)
        if (n == tileNumber)
            return 4;
    for (s16 n : fallingSlopes)
        if (n == tileNumber)
            return 5;
    for (s16 n : solidBlocks)
        if (n == tileNumber)
            return 1;
    return 0;
}
}

void CLevel::AssignCollisionTypes() {
    for (s16 c = 0; c < columns; ++c)
        for (s16 r = 0; r < rows; ++r)
            if (CTile* tile = GetTile(c, r))
                tile->SetCollisionType(TypeOfPicture(tile->tileNumber));

    auto solid = [this](int c, int r) {
        if (c < 0 || r < 0 || c >= columns || r >= rows)
            return true;
        const CTile* tile = GetTile((s16)c, (s16)r);
        return tile && tile->collisionType > 0;
    };
    // New types go to a scratch grid first, so no re-typed block changes what its neighbours get.
    std::vector<s16> scratch((size_t)(columns > 0 ? columns : 0) * (rows > 0 ? rows : 0), 0);
    for (s16 c = 0; c < columns; ++c) {
        for (s16 r = 0; r < rows; ++r) {
            const CTile* tile = GetTile(c, r);
            if (!tile || tile->collisionType != 1)
                continue;
            const bool left = solid(c - 1, r), right = solid(c + 1, r), down = solid(c, r + 1);
            s16 type;
            if (left && right)
                type = down ? 2 : 8;
            else if (left)
                type = 9;
            else if (right)
                type = 10;
            else
                type = 1;
            scratch[(size_t)c * rows + r] = type;
        }
    }
    for (s16 c = 0; c < columns; ++c)
        for (s16 r = 0; r < rows; ++r) {
            CTile* tile = GetTile(c, r);
            if (tile && tile->collisionType == 1)
                tile->SetCollisionType(scratch[(size_t)c * rows + r]);
        }
}
