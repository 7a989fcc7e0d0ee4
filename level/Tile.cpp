#include "level/Tile.h"

CTile::CTile(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
             s16 tileNumber, s16 collisionType)
    : CSprite(image, target, frameWidth, frameHeight, x, y, 0, 0), tileNumber(0), collisionType(collisionType),
      resolvedX(0), resolvedY(0) {
    SetTileNumber(tileNumber);
}

void CTile::SetTileNumber(s16 n) {
    tileNumber = n;
    // The sheet is seven pictures wide; C++ division truncates toward zero.
    frameColumn = (s16)((n - 1) % 7);
    frameRow = (s16)((n - 1) / 7);
}

namespace {
enum Test { NONE, CEILING, FLOOR, LEFT_FACE, RIGHT_FACE, SLOPE };

// Which test each collision type applies, by probe side (top, right, bottom, left).
const Test kTests[11][4] = {
    {NONE, NONE, NONE, NONE},                   // 0
    {CEILING, LEFT_FACE, FLOOR, RIGHT_FACE},    // 1 solid block
    {NONE, NONE, FLOOR, NONE},                  // 2 floor only
    {CEILING, NONE, NONE, NONE},                // 3 ceiling only
    {NONE, SLOPE, SLOPE, SLOPE},                // 4 slope rising to the right
    {NONE, SLOPE, SLOPE, SLOPE},                // 5 slope falling to the right
    {NONE, NONE, NONE, NONE},                   // 6
    {NONE, NONE, NONE, NONE},                   // 7
    {CEILING, NONE, FLOOR, NONE},               // 8 floor and ceiling
    {CEILING, NONE, FLOOR, RIGHT_FACE},         // 9 floor, ceiling, right face
    {CEILING, LEFT_FACE, FLOOR, NONE},          // 10 floor, ceiling, left face
};

bool HasShape(s16 type) {
    return (type >= 1 && type <= 5) || (type >= 8 && type <= 10);
}
}

int CTile::Collide(ProbeSide side, s16 probeX, s16 probeY, s16 edgeX, s16 edgeY) {
    resolvedX = probeX;
    resolvedY = probeY;
    if (collisionType < 0 || collisionType > 10)
        return 0;
    const Test test = side <= 3 ? kTests[collisionType][side] : NONE;
    const int X = x, Y = y, W = frameWidth, H = frameHeight;
    const int px = probeX, py = probeY, qx = edgeX, qy = edgeY;
    switch (test) {
    case CEILING:
        if (py - 1 > Y)
            resolvedY = (s16)(Y + H);
        break;
    case FLOOR:
        if (py - H + 1 < Y)
            resolvedY = (s16)Y;
        break;
    case LEFT_FACE:
        if (px - W + 1 < X)
            resolvedX = (s16)X;
        break;
    case RIGHT_FACE:
        if (px - 1 > X)
            resolvedX = (s16)(X + W);
        break;
    case SLOPE: {
        const int surface = collisionType == 4 ? Y + H - (qx - X) : Y + (qx - X);
        bool tested = true;
        if (side == PROBE_RIGHT)
            tested = qx - W + 1 < X;
        else if (side == PROBE_LEFT)
            tested = qx - 1 > X;
        if (tested && surface < qy)
            resolvedY = (s16)surface;
        break;
    }
    case NONE:
        break;
    }
    return HasShape(collisionType) ? 1 : 0;
}
