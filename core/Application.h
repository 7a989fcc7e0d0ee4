#pragma once
#include <SDL.h>
#include "core/Types.h"

class CInput;
struct CSceneManager;
class CScene;

class CApplication {
public:
    CApplication();
    // Owns the input and the scene manager: a copy would delete them twice.
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;
    bool RunFrame();
    void Shutdown();

    u8 running;
    CInput* input;
    CSceneManager* sceneManager;
    u32 nextUpdateTime;
    SDL_Surface* screen;

    // The step clock; tests replace it to drive the loop deterministically.
    Uint32 (*getTicks)();
};

// Deletes every cached scene except `keep` and clears its slot, in the fixed order
// load, game, menu, editor.
void DeleteCachedScenes(CSceneManager* manager, const CScene* keep);
