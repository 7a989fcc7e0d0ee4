#pragma once
#include "level/PhySprite.h"

class CInput;
class CImageBank;
class CSoundBank;

// The figure the user steers. Unlike level objects it holds screen coordinates.
class CPlayer : public CPhySprite {
public:
    CPlayer(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y, s16 column,
            s16 row, CLevel* level, CInput* input, CImageBank* imageBank, CSoundBank* soundBank, s16 marginX,
            s16 marginY);
    void SetPosition(s16 newX, s16 newY) override;
    void Update() override;

    // Puts the camera where the spawn point is centred on the screen (clamped to the level's ends, the
    // backdrops left alone) and the player at the spawn point's screen position.
    void PlaceAtSpawn();

    CSoundBank* soundBank;
    CInput* input;
    s16 spawnX;
    s16 spawnY;
    s16 marginX;
    s16 marginY;
    CImageBank* imageBank;
    s16 invulnerableTicks;
};
