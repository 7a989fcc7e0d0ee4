/*
 * Declares the title menu scene. It owns its backdrop, so copying is removed to keep the backdrop
 * from being deleted twice.
 */
#pragma once
#include "core/Scene.h"

class CBackdrop;

class CMenuScene : public CScene {
public:
    CMenuScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
               CSceneManager* sceneManager);
    ~CMenuScene() override;
    CMenuScene(const CMenuScene&) = delete;
    CMenuScene& operator=(const CMenuScene&) = delete;
    bool Update() override;
    void Draw() override;

    CBackdrop* menuBackdrop;
    /* 1 for each slot whose level file was found when the menu was built. */
    u8 levelExists[10];
    s16 selection;
    s16 menuState;
};
