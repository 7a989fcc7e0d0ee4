/*
 * Runs a playable level. The constructor loads the slot's level in play mode, places the player at
 * the level's start object and starts the looping stage music. On each step the camera follows the
 * player's centre before the player moves, and Start or a reached goal returns to the menu. The
 * second constructor leaves the level, player and panel NULL for a subclass to build.
 */
#include "gameplay/GameScene.h"
#include <fstream>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/Text.h"
#include "editor/Gui.h"
#include "gameplay/Player.h"
#include "level/Level.h"

CGameScene::CGameScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
                       CSceneManager* sceneManager, u16 levelNumber)
    : CScene(screen, imageBank, soundBank, input, sceneManager), level(NULL), player(NULL), gui(NULL) {
    level = new CLevel(imageBank, soundBank, screen, kCameraMarginX, kCameraMarginY, 0);
    s16 startX = 10, startY = 10;
    // A file without a start object starts like a missing one.
    if (FillLevel(levelNumber) && level->startPosition) {
        startX = level->startPosition->x;
        startY = level->startPosition->y;
    }
    player = new CPlayer(imageBank->playerImage, screen, 32, 32, startX, startY, 0, 0, level, input, imageBank,
                         soundBank, kCameraMarginX, kCameraMarginY);
    player->SetMagentaKey();
    // The first frame is drawn before the first step: show the player where the level puts it.
    player->PlaceAtSpawn();
    gui = NULL;
    Mix_PlayMusic(soundBank->stageMusic, -1);
}

CGameScene::CGameScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
                       CSceneManager* sceneManager)
    : CScene(screen, imageBank, soundBank, input, sceneManager), level(NULL), player(NULL), gui(NULL) {}

CGameScene::~CGameScene() {
    delete level;
    delete player;
    delete gui;
}

bool CGameScene::FillLevel(u16 levelNumber) {
    std::ifstream file;
    // Slots repeat every 10 numbers, so level 13 reads slot 3's file.
    if (OpenLevelFile(kLevelFileNames[levelNumber % 10], file)) {
        level->Load(file);
        return true;
    }
    level->CreateEmpty(10, 10);
    return false;
}

bool CGameScene::Update() {
    PollButtonsAndVolume();
    // The camera follows the centre from the last step, so it trails the player's move by one
    // step.
    level->Follow((s16)(player->x + player->frameWidth / 2), (s16)(player->y + player->frameHeight / 2), player->vx,
                  player->vy);
    player->Update();
    if (input->Pressed(Button::start) || level->levelComplete)
        HandOverToLoading(LOAD_MENU, 0);
    return !input->quit;
}

void CGameScene::Draw() {
    level->Draw();
    player->Draw(0, 0);
    DrawText(font, screen, "Health: ", 5, 5, 255, 255, 255);
    // The brightness follows health: 10 gives 250 and 4 gives 100.
    const u8 grey = (u8)(player->health * 25);
    DrawNumber(font, screen, player->health, 45, 5, grey, grey, grey);
}
