#pragma once
#include "level/PhySprite.h"

// The level's exit: an animation that completes the level when the player touches it.
class CGoalObject : public CPhySprite {
public:
    CGoalObject(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                s16 column, s16 row, CLevel* level, u8* completeFlag);
    void Update() override;
    void Reach();

    u8* completeFlag;
};
