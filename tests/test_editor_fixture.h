#pragma once
// A level editor driven through real key presses, over stand-in sheets of the editor's picture sizes,
// in a temporary working folder that holds the game's font and the level slots.
#include <initializer_list>
#include <string>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "core/Scene.h"
#include "editor/Cursor.h"
#include "editor/EditorScene.h"
#include "editor/Gui.h"
#include "level/Level.h"
#include "level/PhySprite.h"
#include "level/Tile.h"
#include "tests/StandInSheets.h"
#include "tests/TestSupport.h"

// Keys of the editor's buttons.
const SDLKey kKeyB = SDLK_z;       // place / paint
const SDLKey kKeyX = SDLK_d;       // erase
const SDLKey kKeyA = SDLK_x;       // tile / object mode
const SDLKey kKeyL = SDLK_s;       // palette
const SDLKey kKeyR = SDLK_a;       // zoom
const SDLKey kKeyY = SDLK_f;       // fast repeat
const SDLKey kKeySelect = SDLK_LSHIFT;  // save
const SDLKey kKeyStart = SDLK_RETURN;   // leave

// Holds exactly the given keys for the next poll.
inline void HoldKeys(std::initializer_list<SDLKey> keys) {
    ReleaseAllKeys();
    for (SDLKey key : keys)
        SetKey(key, true);
    SetKey(SDLK_F15, false);  // an event even when nothing is held, so the poll sees the release
}

// The editor's sheets at their real sizes; the bank frees them (or the scene's hand-over does).
inline void FillEditorImages(CImageBank& images) {
    FillStandInEditorSheets(images, TestScreen()->format);
}

struct EditorRig {
    SDL_Surface* screen;
    TempWorkDir dir;
    CImageBank images;
    CSoundBank sounds;
    CInput input;
    CSceneManager manager;
    CEditorScene* scene;
    u16 slot;

    // levelText null: the slot has no file.
    explicit EditorRig(const char* levelText = NULL, u16 slot = 3)
        : screen(TestScreen()), input(NULL), manager(), scene(NULL), slot(slot) {
        ReleaseAllKeys();
        dir.InstallGameFiles();
        if (levelText)
            dir.Write(SlotName(), levelText);
        FillEditorImages(images);
        manager.imageBank = &images;
        manager.soundBank = &sounds;
        manager.input = &input;
        manager.screen = screen;
        scene = new CEditorScene(screen, &images, &sounds, &input, &manager, slot);
        manager.editorScene = scene;
        manager.currentScene = scene;
    }
    ~EditorRig() {
        delete scene;
        delete manager.loadScene;
        ReleaseAllKeys();
    }

    std::string SlotName() const { return std::string(1, (char)('0' + slot)); }
    CLevel* level() const { return scene->level; }
    CGui* gui() const { return scene->gui; }
    CCursor* cursor() const { return scene->cursor; }

    // One editor step with exactly these keys held.
    bool Step(std::initializer_list<SDLKey> keys = {}) {
        HoldKeys(keys);
        return scene->Update();
    }
    void Idle(int steps) {
        for (int i = 0; i < steps; ++i)
            Step();
    }

    // Scrolls the level so that the cursor at the screen's top-left corner stands over the cell, then
    // runs one idle step so the level lists the objects now on screen.
    void Aim(s16 column, s16 row) {
        const s16 cell = cursor()->frameWidth;
        cursor()->x = 0;
        cursor()->y = 0;
        level()->x = (s16)(-column * cell);
        level()->y = (s16)(-row * cell);
        Step();
    }

    s16 CursorColumn() const { return (s16)((cursor()->x - level()->x) / cursor()->frameWidth); }
    s16 CursorRow() const { return (s16)((cursor()->y - level()->y) / cursor()->frameHeight); }
    std::string Message() const { return gui()->message; }
};

// A level file text from its column lines and object lines.
inline std::string LevelText(int columns, int rows, std::initializer_list<const char*> columnLines,
                             std::initializer_list<const char*> objectLines) {
    std::string text = std::to_string(columns) + "\n" + std::to_string(rows) + "\n" +
                       std::to_string(objectLines.size()) + "\n";
    for (const char* line : columnLines)
        text += std::string(line) + "\n";
    for (const char* line : objectLines)
        text += std::string(line) + "\n";
    return text;
}
