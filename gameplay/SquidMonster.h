#pragma once
#include <SDL_mixer.h>
#include "level/PhySprite.h"

// The enemy: walks the way it faces, turns at walls, hurts on contact, dies with a splat.
class CSquidMonster : public CPhySprite {
public:
    CSquidMonster(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                  s16 column, s16 row, CLevel* level, Mix_Chunk* deathSound);
    void Update() override;
    int Kill() override;
    virtual s16 GetDamage();

    Mix_Chunk* deathSound;
    u8 dying;
    s16 damage;
};
