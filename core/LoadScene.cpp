/*
 * Prepares the image and sound banks for the next scene in one step, then makes that scene
 * current. A scene that wants to move on calls HandOverToLoading, which empties the banks and
 * makes this scene current. The next Update decodes the embedded pictures and loads the music for
 * this scene's mode. It then creates the target scene if it does not exist yet and makes it the
 * manager's current scene. Draw shows a loading line until then. Every picture is converted to the
 * display format so that later blits need no per-blit pixel conversion.
 */
#include "core/LoadScene.h"
#include <SDL_image.h>
#include "core/Banks.h"
#include "core/EmbeddedImages.h"
#include "core/MenuScene.h"
#include "core/Text.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"

static const char* const kMusicFolder = "Game/Music/";

CLoadScene::CLoadScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
                       CSceneManager* sceneManager, u16 mode, u16 spare, u16 levelNumber)
    : CScene(screen, imageBank, soundBank, input, sceneManager), levelNumber(levelNumber), spare(spare),
      mode((s16)mode) {}

CLoadScene::~CLoadScene() {}

// Wraps the bytes in a read stream that IMG_Load_RW closes itself (its second argument is 1).
// Returns NULL when the data does not decode. The decoded copy is freed after conversion, so the
// caller owns only the converted surface.
SDL_Surface* CLoadScene::LoadImageFromMemory(const unsigned char* data, u32 size) {
    SDL_RWops* stream = SDL_RWFromMem((void*)data, (int)size);
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded)
        return NULL;
    SDL_Surface* converted = SDL_DisplayFormat(decoded);
    SDL_FreeSurface(decoded);
    return converted;
}

// Decodes and converts the same way as LoadImageFromMemory, but reads from a file path.
SDL_Surface* CLoadScene::LoadImageFromFile(const char* path) {
    SDL_Surface* decoded = IMG_Load(path);
    if (!decoded)
        return NULL;
    SDL_Surface* converted = SDL_DisplayFormat(decoded);
    SDL_FreeSurface(decoded);
    return converted;
}

Mix_Music* CLoadScene::LoadMusic(const std::string& path) {
    return Mix_LoadMUS(path.c_str());
}

Mix_Chunk* CLoadScene::LoadSound(const std::string& path) {
    // With freesrc set to 1, Mix_LoadWAV_RW closes the file stream once it has read it.
    return Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
}

// All loading happens in this one call. It returns true for every mode, so an unknown mode leaves
// this scene current without ending the game.
bool CLoadScene::Update() {
    const std::string folder = kMusicFolder;
    CImageBank* images = imageBank;
    CSoundBank* sounds = soundBank;
    CSceneManager* m = sceneManager;
// Each name expands to an embedded array and its size: LOAD_PNG(tiles) reads tiles_png and
// tiles_png_size.
#define LOAD_PNG(name) LoadImageFromMemory(name##_png, name##_png_size)
    switch (mode) {
    case LOAD_GAME:
        images->farBackdropImage = LOAD_PNG(far_backdrop);
        images->tileImage = LOAD_PNG(tiles);
        images->playerImage = LOAD_PNG(player);
        images->middleBackdropImage = LOAD_PNG(middle_backdrop);
        images->nearBackdropImage = LOAD_PNG(near_backdrop);
        images->goalImage = LOAD_PNG(goal);
        images->squidImage = LOAD_PNG(squid);
        images->laserImage = LOAD_PNG(laser);
        sounds->stageMusic = LoadMusic(folder + "Stage_Clear.ogg");
        sounds->laserSound = LoadSound(folder + "laserfx.ogg");
        sounds->splatSound = LoadSound(folder + "splat.ogg");
        // The scene is created only on the first load and reused afterwards, keeping the level
        // number it was constructed with.
        if (!m->gameScene)
            m->gameScene = new CGameScene(m->screen, m->imageBank, m->soundBank, m->input, m, levelNumber);
        m->currentScene = m->gameScene;
        break;
    case LOAD_EDITOR:
        images->farBackdropImage = LOAD_PNG(far_backdrop);
        images->tileImage = LOAD_PNG(tiles);
        images->cursorImage = LOAD_PNG(cursor);
        // The editor fills the backdrop slots differently: the middle slot takes the near backdrop
        // picture and the near slot takes the grid, which the editor's zoom switch hides or
        // re-frames.
        images->middleBackdropImage = LOAD_PNG(near_backdrop);
        images->nearBackdropImage = LOAD_PNG(grid);
        images->guiImage = LOAD_PNG(panel);
        images->objectIconImage = LOAD_PNG(object_icons);
        if (!m->editorScene)
            m->editorScene = new CEditorScene(m->screen, m->imageBank, m->soundBank, m->input, m, levelNumber);
        m->currentScene = m->editorScene;
        break;
    case LOAD_MENU:
        images->farBackdropImage = LOAD_PNG(menu_background);
        sounds->menuMusic = LoadMusic(folder + "The_Interstellar_Medium.ogg");
        if (!m->menuScene)
            m->menuScene = new CMenuScene(m->screen, m->imageBank, m->soundBank, m->input, m);
        m->currentScene = m->menuScene;
        break;
    default:
        break;
    }
#undef LOAD_PNG
    return true;
}

void CLoadScene::Draw() {
    DrawText(font, screen, "Loading...", 10, 10, 255, 255, 255);
}
