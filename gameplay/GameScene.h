#pragma once
#include "core/Scene.h"

class CLevel;
class CPlayer;
class CGui;

class CGameScene : public CScene {
public:
    CGameScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
               CSceneManager* sceneManager, u16 levelNumber);
    ~CGameScene() override;
    // Owns the level, the player and the panel.
    CGameScene(const CGameScene&) = delete;
    CGameScene& operator=(const CGameScene&) = delete;
    bool Update() override;
    void Draw() override;

    CLevel* level;
    CPlayer* player;
    CGui* gui;

protected:
    // For the editor scene, which builds its own level.
    CGameScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
               CSceneManager* sceneManager);
    // Fills the level from the slot's file, or makes the 10 x 10 fallback level when it does not open.
    // Returns whether the file opened.
    bool FillLevel(u16 levelNumber);
};
