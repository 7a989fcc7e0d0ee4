/*
 * Holds the base scene, which owns a font, along with the level slot file checks and the hand-over
 * to the loading scene. The slot names are bare digits, so they are opened relative to the working
 * directory.
 */
#include "core/Scene.h"
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include <sys/stat.h>
#include <fstream>

const char* const kFontPath = "Game/Fonts/visitor/visitor2.ttf";
const char* const kLevelFileNames[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

bool OpenLevelFile(const char* path, std::ifstream& file) {
    struct stat info;
    // A path that stat cannot read counts as no level.
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    file.open(path);
    return file.is_open();
}

bool LevelFileExists(const char* path) {
    std::ifstream file;
    return OpenLevelFile(path, file);
}

// A missing font file leaves ttfFont null, and DrawText then draws nothing.
CFont::CFont(u8 pointSize) : ttfFont(TTF_OpenFont(kFontPath, pointSize)) {}

CScene::CScene(SDL_Surface* screen, CImageBank* imageBank, CSoundBank* soundBank, CInput* input,
               CSceneManager* sceneManager)
    : screen(screen), input(input), font(new CFont(12)), imageBank(imageBank), soundBank(soundBank),
      sceneManager(sceneManager) {}

CScene::~CScene() {
    // A missing font file leaves a null handle, which SDL_ttf must not be given.
    if (font->ttfFont)
        TTF_CloseFont(font->ttfFont);
    delete font;
}

bool CScene::Update() {
    return true;
}

void CScene::Draw() {}

void CScene::PollButtonsAndVolume() {
    input->Poll();
    if (input->Held(Button::volumeUp))
        soundBank->VolumeUp();
    if (input->Held(Button::volumeDown))
        soundBank->VolumeDown();
}

void CScene::HandOverToLoading(LoadMode mode, u16 levelNumber) {
    CSceneManager* m = sceneManager;
    // Both banks are freed before the loading scene refills them, so the next scene starts from
    // empty banks.
    m->imageBank->FreeAll();
    m->soundBank->FreeAll();
    if (!m->loadScene)
        m->loadScene = new CLoadScene(m->screen, m->imageBank, m->soundBank, m->input, m, (u16)mode, 0,
                                      levelNumber);
    m->currentScene = m->loadScene;
}
