#pragma once
#include <SDL.h>
#include "core/Types.h"

class CInput;
struct CSceneManager;

class CApplication {
public:
    CApplication();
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
void DeleteCachedScenes(CSceneManager* manager, const void* keep);
