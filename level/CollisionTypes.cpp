#include <vector>
#include "level/Level.h"
#include "level/Tile.h"

namespace {
// The pictures decide the first type: slopes, solid blocks, everything else passable.
struct PictureTypes {
    s16 type[64];
    PictureTypes() : type() {
        static const s16 risingSlopes[] = {2, 22, 43, 50};
        static const s16 fallingSlopes[] = {3, 24, 44, 51};
        static const s16 solidBlocks[] = {4,  5,  6,  8,  9,  10, 11, 12, 13, 15, 17, 18, 19, 27, 28, 29,
                                          34, 35, 38, 39, 40, 41, 45, 46, 54, 55, 59, 60, 61, 62, 63};
        for (s16 n : risingSlopes)
            type[n] = 4;
        for (s16 n : fallingSlopes)
            type[n] = 5;
        for (s16 n : solidBlocks)
            type[n] = 1;
    }
    s16 Of(s16 tileNumber) const { return tileNumber >= 0 && tileNumber < 64 ? type[tileNumber] : 0; }
};
const PictureTypes kPictureTypes;

const s16 kEmpty = -1;
}

void CLevel::AssignCollisionTypes() {
    if (columns <= 0 || rows <= 0)
        return;
    // Step one: every tile's type from its picture, kept in a scratch grid beside the tiles, so the
    // neighbour rule reads only these and no re-typed block changes what its neighbours get.
    const int w = columns, h = rows;
    std::vector<s16> first((size_t)w * h, kEmpty);
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r)
            if (CTile* tile = GetTile((s16)c, (s16)r)) {
                const s16 type = kPictureTypes.Of(tile->tileNumber);
                tile->SetCollisionType(type);
                first[(size_t)c * h + r] = type;
            }
    // Outside the grid counts as solid; an empty cell or a passable tile does not.
    auto solid = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= w || r >= h)
            return true;
        return first[(size_t)c * h + r] > 0;
    };
    for (int c = 0; c < w; ++c) {
        for (int r = 0; r < h; ++r) {
            if (first[(size_t)c * h + r] != 1)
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
            GetTile((s16)c, (s16)r)->SetCollisionType(type);
        }
    }
}
