/*
 * Runs the level editor as a scene. It fills an editor-mode level from a numbered slot, and on
 * each step it lets the panel and the cursor act, scrolls the level by the cursor's scroll amounts
 * and returns to the menu on Start. The cursor is built before the panel, which keeps a pointer to
 * it.
 */
#include "editor/EditorScene.h"
#include "core/Banks.h"
#include "core/Input.h"
#include "core/Text.h"
#include "editor/Cursor.h"
#include "editor/Gui.h"
#include "level/Level.h"

CEditorScene::CEditorScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
                           CSceneManager* sceneManager, u16 levelNumber)
    : CGameScene(screen, imageBank, soundBank, input, sceneManager), levelFileName(NULL), cursor(NULL) {
    level = new CLevel(imageBank, soundBank, screen, kCameraMarginX, kCameraMarginY, 1);
    // The level is filled before the panel is built, because the panel's constructor reads the
    // level's start position.
    FillLevel(levelNumber);
    levelFileName = kLevelFileNames[levelNumber % 10];
    CBackdrop* grid = level->nearBackdrop;
    grid->SetFrameSize(320, 0);
    grid->frameColumn = 0;
    grid->frameRow = 0;
    cursor = new CCursor(imageBank->cursorImage, screen, input);
    cursor->SetMagentaKey();
    gui = new CGui(imageBank, screen, level, input, cursor, levelFileName);
}

CEditorScene::~CEditorScene() {
    delete cursor;
}

bool CEditorScene::Update() {
    PollButtonsAndVolume();
    gui->Update();
    cursor->Update();
    level->EditorScroll(cursor->scrollX, cursor->scrollY);
    if (input->Pressed(Button::start))
        HandOverToLoading(LOAD_MENU, 0);
    return !input->quit;
}

void CEditorScene::Draw() {
    level->Draw();
    // With the palette open, the cursor is drawn over the panel so it can point into the palette;
    // otherwise the panel covers the cursor where they overlap.
    if (gui->paletteOpen) {
        gui->Draw();
        cursor->Draw(0, 0);
    } else {
        cursor->Draw(0, 0);
        gui->Draw();
    }
    const u8 w = 255, g = 100;
    const s16 panelY = gui->y;
    // The cell size is the cursor's frame, at least 1 so the division below never divides by zero.
    // For example, a 32-pixel cursor at x 100 over a level at x -60 shows column (100 + 60) / 32 =
    // 5.
    const s16 cellWidth = cursor->frameWidth > 0 ? cursor->frameWidth : 1;
    const s16 cellHeight = cursor->frameHeight > 0 ? cursor->frameHeight : 1;
    DrawText(font, screen, "x:", 170, 0, w, w, w);
    DrawText(font, screen, "y:", 170, 8, w, w, w);
    DrawNumber(font, screen, (cursor->x - level->x) / cellWidth, 182, 0, w, w, w);
    DrawNumber(font, screen, (cursor->y - level->y) / cellHeight, 182, 8, w, w, w);
    // The grey copy one pixel down and right, then the white copy, give the message a shadow 12
    // pixels above the panel's top.
    DrawText(font, screen, gui->message, 3, (s16)(panelY - 11), g, g, g);
    DrawText(font, screen, gui->message, 2, (s16)(panelY - 12), w, w, w);
    DrawText(font, screen, "Level:", 200, 4, w, w, w);
    DrawText(font, screen, "Columns | Rows", 235, 0, w, w, w);
    DrawNumber(font, screen, level->columns, 235, 8, w, w, w);
    DrawNumber(font, screen, level->rows, 291, 8, w, w, w);
    DrawNumber(font, screen, gui->selectedItem, 247, (s16)(panelY + 2), w, w, w);
}
