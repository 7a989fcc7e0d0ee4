#include "core/Application.h"
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "core/MenuScene.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"

static const u32 kStepMilliseconds = 20;

template <typename T>
static void DeleteUnless(T*& slot, const CScene* keep) {
    if (slot && static_cast<CScene*>(slot) != keep) {
        delete slot;
        slot = NULL;
    }
}

void DeleteCachedScenes(CSceneManager* m, const CScene* keep) {
    DeleteUnless(m->loadScene, keep);
    DeleteUnless(m->gameScene, keep);
    DeleteUnless(m->menuScene, keep);
    DeleteUnless(m->editorScene, keep);
}

CApplication::CApplication() : running(0), input(NULL), sceneManager(NULL), nextUpdateTime(0), screen(NULL),
                               getTicks(SDL_GetTicks), flip(SDL_Flip), wait(SDL_Delay) {
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    SDL_ShowCursor(0);
    screen = SDL_SetVideoMode(320, 240, 16, 0);
    if (!screen) {
        // Every scene draws to the screen; without one there is nothing to run.
        fprintf(stderr, "Velmarto: could not set the video mode: %s\n", SDL_GetError());
        exit(1);
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption("Velmarto", NULL);
    TTF_Init();
    input = new CInput(SDL_JoystickOpen(0));
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
    srand((unsigned)time(NULL));
    nextUpdateTime = getTicks();

    sceneManager = new CSceneManager();
    sceneManager->input = input;
    sceneManager->screen = screen;
    sceneManager->imageBank = new CImageBank();
    sceneManager->soundBank = new CSoundBank();
    sceneManager->imageBank->FreeAll();
    sceneManager->soundBank->FreeAll();
    CSceneManager* m = sceneManager;
    if (!m->loadScene)
        m->loadScene = new CLoadScene(m->screen, m->imageBank, m->soundBank, m->input, m, LOAD_MENU, 0, 0);
    running = 1;
    m->currentScene = m->loadScene;
}

bool CApplication::RunFrame() {
    CScene* scene = sceneManager->currentScene;
    if (!scene) {
        running = 0;
    } else {
        // The signed difference keeps the comparison right when the millisecond counter wraps.
        while ((s32)(getTicks() - nextUpdateTime) > 0) {
            running = scene->Update() ? 1 : 0;
            if (!running)
                break;
            if (sceneManager->currentScene != scene) {
                DeleteCachedScenes(sceneManager, sceneManager->currentScene);
                break;
            }
            nextUpdateTime += kStepMilliseconds;
        }
        if (sceneManager->currentScene)
            sceneManager->currentScene->Draw();
    }
    if (flip(screen) == -1)
        return false;
    return running != 0;
}

void CApplication::Run() {
    while (RunFrame())
        WaitForNextStep();
}

void CApplication::WaitForNextStep() {
    // A step runs once the clock has passed nextUpdateTime, so it is due one millisecond after it. The
    // signed difference keeps this right across the counter's wrap; a step already due means no rest.
    const s32 ahead = (s32)(nextUpdateTime - getTicks());
    if (ahead >= 0)
        wait(ahead >= (s32)kStepMilliseconds ? kStepMilliseconds : (u32)ahead + 1);
}

void CApplication::Shutdown() {
    if (sceneManager) {
        CSceneManager* m = sceneManager;
        delete m->imageBank;
        delete m->soundBank;
        m->imageBank = NULL;
        m->soundBank = NULL;
        DeleteCachedScenes(m, NULL);
        m->currentScene = NULL;
        delete m;
    }
    delete input;
    input = NULL;
    sceneManager = NULL;
    Mix_CloseAudio();
    TTF_Quit();
    SDL_FreeSurface(screen);
    screen = NULL;
    if (chdir("/usr/gp2x") != 0) {
        // Not on the handheld: the exec below fails too and main returns.
    }
    execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char*)NULL);
}
