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
    // The program's loop: frames until RunFrame says stop, resting between them while no step is due.
    void Run();
    // Rests until the next step is due, never longer than one step: a frame without a step would draw
    // the same picture again.
    void WaitForNextStep();
    void Shutdown();

    u8 running;
    CInput* input;
    CSceneManager* sceneManager;
    u32 nextUpdateTime;
    SDL_Surface* screen;

    // The step clock, the screen flip and the rest between frames; tests replace them to drive the loop
    // deterministically and without sleeping.
    Uint32 (*getTicks)();
    int (*flip)(SDL_Surface* screen);
    void (*wait)(Uint32 milliseconds);
};

// Deletes every cached scene except `keep` and clears its slot, in the fixed order
// load, game, menu, editor.
void DeleteCachedScenes(CSceneManager* manager, const CScene* keep);
