#pragma once
#include <SDL_mixer.h>
#include <string>
#include "core/Scene.h"

// Shows "Loading...", fills the banks for the next scene in its first step and switches to it.
class CLoadScene : public CScene {
public:
    CLoadScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
               CSceneManager* sceneManager, u16 mode, u16 spare, u16 levelNumber);
    ~CLoadScene() override;
    bool Update() override;
    void Draw() override;

    SDL_Surface* LoadImageFromMemory(const unsigned char* data, u32 size);
    SDL_Surface* LoadImageFromFile(const char* path);
    Mix_Music* LoadMusic(const std::string& path);
    Mix_Chunk* LoadSound(const std::string& path);

    u16 levelNumber;
    u16 spare;
    s16 mode;
};
