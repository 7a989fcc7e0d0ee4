#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include "core/Types.h"

// Owns the decoded pictures of the current scene.
class CImageBank {
public:
    CImageBank();
    ~CImageBank();
    void Clear();
    void FreeAll();

    SDL_Surface* playerImage;
    SDL_Surface* cursorImage;
    SDL_Surface* farBackdropImage;
    SDL_Surface* middleBackdropImage;
    SDL_Surface* nearBackdropImage;
    SDL_Surface* tileImage;
    SDL_Surface* guiImage;
    SDL_Surface* objectIconImage;
    SDL_Surface* laserImage;
    SDL_Surface* goalImage;
    SDL_Surface* squidImage;
};

// Owns the music and sound effects of the current scene, and the volume.
class CSoundBank {
public:
    CSoundBank();
    ~CSoundBank();
    void Clear();
    void SetVolume(s32 v);
    void VolumeUp();
    void VolumeDown();
    void FreeAll();

    s32 volume;
    Mix_Music* menuMusic;
    Mix_Music* stageMusic;
    Mix_Chunk* laserSound;
    Mix_Chunk* splatSound;
};
