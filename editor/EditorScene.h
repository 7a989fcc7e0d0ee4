/*
 * Declares the editor scene, which is built through the game scene's level-less constructor; it
 * owns its cursor, while the base owns the level and the panel.
 */
#pragma once
#include "gameplay/GameScene.h"

class CCursor;

class CEditorScene : public CGameScene {
public:
    CEditorScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
                 CSceneManager* sceneManager, u16 levelNumber);
    ~CEditorScene() override;
    CEditorScene(const CEditorScene&) = delete;
    CEditorScene& operator=(const CEditorScene&) = delete;
    bool Update() override;
    void Draw() override;

    const char* levelFileName;
    CCursor* cursor;
};
