/*
 * Holds the current scene's pictures, music and sounds. The constructors null every slot through
 * Clear, and FreeAll releases each slot that is set and then clears them all, so FreeAll followed
 * by another FreeAll or by the destructor frees nothing twice. The sound bank also keeps one
 * volume, applied to music and to all channels.
 */
#include "core/Banks.h"

CImageBank::CImageBank() {
    Clear();
}

CImageBank::~CImageBank() {
    FreeAll();
}

void CImageBank::Clear() {
    playerImage = cursorImage = farBackdropImage = middleBackdropImage = nearBackdropImage = NULL;
    tileImage = guiImage = objectIconImage = laserImage = goalImage = squidImage = NULL;
}

void CImageBank::FreeAll() {
    SDL_Surface* slots[] = {playerImage, cursorImage, farBackdropImage, middleBackdropImage,
                            nearBackdropImage, tileImage, guiImage, objectIconImage,
                            laserImage, goalImage, squidImage};
    for (SDL_Surface* s : slots)
        if (s)
            SDL_FreeSurface(s);
    Clear();
}

CSoundBank::CSoundBank() {
    Clear();
    // Starts at 40 on SDL_mixer's 0 to 128 scale.
    SetVolume(40);
}

CSoundBank::~CSoundBank() {
    FreeAll();
}

void CSoundBank::Clear() {
    menuMusic = stageMusic = NULL;
    laserSound = splatSound = NULL;
}

void CSoundBank::SetVolume(s32 v) {
    volume = v;
    Mix_VolumeMusic(v);
    // A channel of -1 sets the volume of every channel at once.
    Mix_Volume(-1, v);
}

void CSoundBank::VolumeUp() {
    volume = volume + 1;
    // Held to 128: a press at 128 gives 129, which is set back to 128.
    if (volume > 128)
        volume = 128;
    SetVolume(volume);
}

void CSoundBank::VolumeDown() {
    volume = volume - 1;
    if (volume < 0)
        volume = 0;
    SetVolume(volume);
}

void CSoundBank::FreeAll() {
    // Halt first so nothing freed below is still being mixed.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (menuMusic)
        Mix_FreeMusic(menuMusic);
    if (stageMusic)
        Mix_FreeMusic(stageMusic);
    if (laserSound)
        Mix_FreeChunk(laserSound);
    if (splatSound)
        Mix_FreeChunk(splatSound);
    Clear();
}
