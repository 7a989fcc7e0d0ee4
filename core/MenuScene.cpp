/*
 * Runs the title menu: a main list with Play, Edit and Quit, and a level list with ten slots plus
 * a Main entry. Play and edit share the level list. menuState 0 is the main list. Choosing Play or
 * Edit sets menuState to selection + 1, so 1 means play and 2 means edit. Which slot files exist
 * is checked once, in the constructor. Choosing a level hands over to the loading scene in game or
 * editor mode.
 */
#include "core/MenuScene.h"
#include "core/Banks.h"
#include "core/Input.h"
#include "core/Sprite.h"
#include "core/Text.h"

static const char* const kCreditLine = "2026 Velmarto team";

CMenuScene::CMenuScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
                       CSceneManager* sceneManager)
    : CScene(screen, imageBank, soundBank, input, sceneManager), menuBackdrop(NULL), selection(0),
      menuState(0) {
    for (int i = 0; i < 10; ++i)
        levelExists[i] = LevelFileExists(kLevelFileNames[i]) ? 1 : 0;
    menuBackdrop = new CBackdrop(imageBank->farBackdropImage, screen);
    // A loop count of -1 repeats the menu music until it is stopped.
    Mix_PlayMusic(soundBank->menuMusic, -1);
}

CMenuScene::~CMenuScene() {
    delete menuBackdrop;
}

bool CMenuScene::Update() {
    PollButtonsAndVolume();

    // Index of the last entry: 2 for Quit, or 10 for Main in the level list. Moving past either
    // end wraps, e.g. up from 0 in the main list lands on 2.
    const s16 last = menuState == 0 ? 2 : 10;
    if (input->Pressed(Button::down))
        selection++;
    if (input->Pressed(Button::up))
        selection--;
    if (selection < 0)
        selection = last;
    if (selection > last)
        selection = 0;
    const bool chosen = input->Pressed(Button::buttonB) || input->Pressed(Button::buttonA);

    if (chosen) {
        if (menuState == 0) {
            // Choosing Quit ends the game by returning false.
            if (selection == 2)
                return false;
            menuState = (s16)(selection + 1);
            selection = 0;
        } else if (selection == 10) {
            selection = 0;
            menuState = 0;
        } else if (menuState == 2) {
            HandOverToLoading(LOAD_EDITOR, (u16)selection);
        } else if (levelExists[selection]) {
            HandOverToLoading(LOAD_GAME, (u16)selection);
        }
    }
    return !input->quit;
}

void CMenuScene::Draw() {
    const s16 halfWidth = (s16)(screen->w / 2);
    const s16 height = (s16)screen->h;
    menuBackdrop->Draw(0, 0);
    const s16 left = (s16)(halfWidth - 16);
    if (menuState == 0) {
        DrawText(font, screen, "Play", left, 90, 255, 255, 255);
        DrawText(font, screen, "Edit", left, 140, 255, 255, 255);
        DrawText(font, screen, "Quit", left, 190, 255, 255, 255);
        // Entries are 50 pixels apart from y 90, so selection 1 puts the marker at 140, beside
        // Edit.
        DrawText(font, screen, ">", (s16)(halfWidth - 24), (s16)(90 + 50 * selection), 255, 255, 255);
    } else {
        for (int i = 0; i < 10; ++i) {
            // Level rows are 11 pixels apart, so slot 9 sits at 189, just above Main at 200.
            const s16 y = (s16)(90 + 11 * i);
            const u8 c = levelExists[i] ? 255 : 100;
            DrawText(font, screen, "Level", left, y, c, c, c);
            DrawNumber(font, screen, i, (s16)(halfWidth + 20), y, c, c, c);
            if (selection == i)
                DrawText(font, screen, levelExists[i] ? ">" : "]", (s16)(halfWidth - 20), y, c, c, c);
        }
        DrawText(font, screen, "Main.", left, 200, 255, 255, 255);
        if (selection == 10)
            DrawText(font, screen, ">", (s16)(halfWidth - 20), 200, 255, 255, 255);
    }
    DrawText(font, screen, kCreditLine, (s16)(halfWidth - 54), (s16)(height - 10), 100, 100, 100);
}
