#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <iosfwd>
#include "core/Types.h"

class CInput;
class CImageBank;
class CSoundBank;
class CScene;
class CLoadScene;
class CGameScene;
class CEditorScene;
class CMenuScene;

extern const char* const kFontPath;

// One opened font; the owning scene closes it.
class CFont {
public:
    explicit CFont(u8 pointSize);
    TTF_Font* ttfFont;
};

// What a loading scene prepares and switches to.
enum LoadMode { LOAD_GAME = 0, LOAD_EDITOR = 1, LOAD_MENU = 2 };

// The record shared by the application and every scene.
struct CSceneManager {
    CImageBank* imageBank;
    CSoundBank* soundBank;
    CInput* input;
    SDL_Surface* screen;
    CScene* currentScene;
    CLoadScene* loadScene;
    CGameScene* gameScene;
    CEditorScene* editorScene;
    CMenuScene* menuScene;
};

class CScene {
public:
    CScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
           CSceneManager* sceneManager);
    virtual ~CScene();
    // A scene owns its font: a copy would close it twice.
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    virtual bool Update();
    virtual void Draw();

    SDL_Surface* screen;
    CInput* input;
    CFont* font;
    CImageBank* imageBank;
    CSoundBank* soundBank;
    CSceneManager* sceneManager;

protected:
    // Every step of the menu, play and the editor opens with this: poll the buttons, then apply the volume
    // keys (up before down, so holding both still moves the volume).
    void PollButtonsAndVolume();
    // Empties both banks and makes a loading scene current (the hand-over every scene uses).
    void HandOverToLoading(LoadMode mode, u16 levelNumber);
};

// The ten level slots' file names, shared by the menu, play and the editor. Reading a slot is here;
// the level folder writes one (SaveLevelFile), since writing needs the level itself.
extern const char* const kLevelFileNames[10];

// Opens a slot's file for reading only when it is a regular file: a folder is not a level, and
// opening a FIFO would block the game.
bool OpenLevelFile(const char* path, std::ifstream& file);

// True when the slot's file is a regular file that opens for reading: what the menu shows as a level.
bool LevelFileExists(const char* path);
