#pragma once
#include "core/Sprite.h"

// The side of a level object whose tile probe is being resolved.
typedef u8 ProbeSide;
enum { PROBE_TOP = 0, PROBE_RIGHT = 1, PROBE_BOTTOM = 2, PROBE_LEFT = 3 };

// One occupied grid cell: a picture of the tile sheet and a collision shape.
class CTile : public CSprite {
public:
    CTile(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
          s16 tileNumber, s16 collisionType);
    ~CTile() override {}
    void SetTileNumber(s16 n);
    void SetCollisionType(s16 type) { collisionType = type; }
    virtual int Collide(ProbeSide side, s16 probeX, s16 probeY, s16 edgeX, s16 edgeY);
    s16 GetResolvedX() const { return resolvedX; }
    s16 GetResolvedY() const { return resolvedY; }

    s16 tileNumber;
    s16 collisionType;
    s16 resolvedX;
    s16 resolvedY;
};
