#pragma once
#include "level/PhySprite.h"

// The player's shot: flies level with the gun, speeds up to 4 and dies on a hit, a tile or old age.
class CLaserBullet : public CPhySprite {
public:
    CLaserBullet(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                 s16 column, s16 row, CLevel* level, u8 facingRight);
    void Update() override;

    s16 lifetime;
};
