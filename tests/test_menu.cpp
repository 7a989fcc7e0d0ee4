/*
 * Checks the scene loader and the main menu on top of SceneFixture, whose temporary folder, image
 * and sound banks, input and scene manager every test here shares. The loader tests call the
 * fixture's Load for a mode and slot, then inspect which bank slots hold data and which manager
 * pointer became the current scene. The menu tests build a CMenuScene on the same manager and
 * drive it with key presses, one Update with the key down and one with it up. A menu choice that
 * starts loading shows up as manager.loadScene, which each case deletes and clears itself.
 */
#include <sys/stat.h>
#include <filesystem>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "core/MenuScene.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"
#include "tests/TestSupport.h"

namespace {
// Both aliases exist only to give the two suites their own names; they share one fixture.
typedef SceneFixture LoadSceneTest;
typedef SceneFixture MenuTest;
}

TEST_F(LoadSceneTest, EachModeFillsExactlyItsSlotsAndMakesItsScene) {
    struct Case {
        LoadMode mode;
        std::vector<SDL_Surface* CImageBank::*> filled;
        bool menuMusic, stageMusic, laser, splat;
    } cases[] = {
        {LOAD_MENU, {&CImageBank::farBackdropImage}, true, false, false, false},
        {LOAD_GAME,
         {&CImageBank::farBackdropImage, &CImageBank::tileImage, &CImageBank::playerImage,
          &CImageBank::middleBackdropImage, &CImageBank::nearBackdropImage, &CImageBank::goalImage,
          &CImageBank::squidImage, &CImageBank::laserImage},
         false, true, true, true},
        {LOAD_EDITOR,
         {&CImageBank::farBackdropImage, &CImageBank::tileImage, &CImageBank::cursorImage,
          &CImageBank::middleBackdropImage, &CImageBank::nearBackdropImage, &CImageBank::guiImage,
          &CImageBank::objectIconImage},
         false, false, false, false},
    };
    // Every image slot of the bank, so the test also proves that a slot missing from a mode's list
    // is NULL.
    SDL_Surface* CImageBank::*all[] = {
        &CImageBank::playerImage, &CImageBank::cursorImage, &CImageBank::farBackdropImage,
        &CImageBank::middleBackdropImage, &CImageBank::nearBackdropImage, &CImageBank::tileImage,
        &CImageBank::guiImage, &CImageBank::objectIconImage, &CImageBank::laserImage,
        &CImageBank::goalImage, &CImageBank::squidImage};
    // The banks are not freed between modes, so each Load must leave unused slots empty:
    // playerImage, filled by LOAD_GAME, has to be NULL again after LOAD_EDITOR.
    for (const Case& c : cases) {
        Load(c.mode, 7);
        for (auto slot : all) {
            bool expected = std::find(c.filled.begin(), c.filled.end(), slot) != c.filled.end();
            EXPECT_EQ(expected, images.*slot != NULL) << "mode " << c.mode;
        }
        EXPECT_EQ(c.menuMusic, sounds.menuMusic != NULL);
        EXPECT_EQ(c.stageMusic, sounds.stageMusic != NULL);
        EXPECT_EQ(c.laser, sounds.laserSound != NULL);
        EXPECT_EQ(c.splat, sounds.splatSound != NULL);
        CScene* expectedScene = c.mode == LOAD_MENU   ? (CScene*)manager.menuScene
                                : c.mode == LOAD_GAME ? (CScene*)manager.gameScene
                                                      : (CScene*)manager.editorScene;
        ASSERT_NE(nullptr, expectedScene);
        EXPECT_EQ(expectedScene, manager.currentScene);
        // The manager's pointers are cleared, so no pointer to the deleted scene is left for the
        // next case.
        delete expectedScene;
        manager.menuScene = NULL;
        manager.gameScene = NULL;
        manager.editorScene = NULL;
    }
    images.FreeAll();
    sounds.FreeAll();
}

TEST_F(LoadSceneTest, TheEditorHandOverKeepsTheSlotNumber) {
    Load(LOAD_EDITOR, 7);
    ASSERT_NE(nullptr, manager.editorScene);
    EXPECT_STREQ("7", manager.editorScene->levelFileName);
}

TEST_F(LoadSceneTest, MissingMusicStartsSilently) {
    // The load must still reach play when the stage music file is gone, while the laser sound
    // still loads.
    ASSERT_TRUE(std::filesystem::remove(dir.path + "/Game/Music/Stage_Clear.ogg"));
    Load(LOAD_GAME, 0);
    EXPECT_EQ(nullptr, sounds.stageMusic);
    EXPECT_NE(nullptr, sounds.laserSound);
    ASSERT_NE(nullptr, manager.gameScene);
}

namespace {
// Presses a key for one step and releases it in the next.
bool Press(CScene& scene, SDLKey key) {
    // The key is held for one Update and released for a second one; the combined result is false
    // if either step asked to stop.
    SetKey(key, true);
    bool result = scene.Update();
    SetKey(key, false);
    // Update comes before `&&`, so the release step runs even when the first step returned false.
    return scene.Update() && result;
}
}

TEST_F(MenuTest, NavigationAndChoices) {
    // Slot 3 holds a minimal one-tile level; slots 4 and 5 exist on disk but are not regular
    // files, and the menu must still mark them as absent.
    dir.Write("3", "1\n1\n0\n .\n");
    ASSERT_EQ(0, mkdir((dir.path + "/4").c_str(), 0755));      // a folder is not a level
    ASSERT_EQ(0, mkfifo((dir.path + "/5").c_str(), 0644));     // nor is a FIFO, and it must not hang
    struct Case {
        std::vector<SDLKey> keys;
        s16 state, selection;
        int handOverMode;  // -1 none
        int level;
        bool running;
    } cases[] = {
        {{SDLK_UP}, 0, 2, -1, 0, true},                               // wraps from Play to Quit
        {{SDLK_UP, SDLK_DOWN}, 0, 0, -1, 0, true},                    // and back
        {{SDLK_UP, SDLK_z}, 0, 2, -1, 0, false},                      // Quit ends the program
        {{SDLK_x}, 1, 0, -1, 0, true},                                // A chooses too: play list
        {{SDLK_DOWN, SDLK_z}, 2, 0, -1, 0, true},                     // edit list
        {{SDLK_z, SDLK_UP}, 1, 10, -1, 0, true},                      // list wraps to Main.
        {{SDLK_z, SDLK_UP, SDLK_z}, 0, 0, -1, 0, true},               // Main. goes back to Play
        {{SDLK_z, SDLK_z}, 1, 0, -1, 0, true},                        // a missing slot cannot be played
        {{SDLK_z, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_z}, 1, 3, LOAD_GAME, 3, true},
        {{SDLK_z, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_z}, 1, 4, -1, 0, true},
        {{SDLK_DOWN, SDLK_z, SDLK_z}, 2, 0, LOAD_EDITOR, 0, true},   // any slot can be edited
    };
    // Each case starts from a new menu at Play, selection 0; in the level lists, 10 is the Main.
    // entry after slots 0 to 9, so three presses of Down reach slot 3, the one that exists.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        CMenuScene menu(manager.screen, &images, &sounds, &input, &manager);
        EXPECT_EQ(1, menu.levelExists[3]);
        EXPECT_EQ(0, menu.levelExists[4]);
        EXPECT_EQ(0, menu.levelExists[5]);
        bool running = true;
        // Press runs before `&&`, so the remaining keys are still sent after a step asks to stop.
        for (SDLKey key : c.keys)
            running = Press(menu, key) && running;
        EXPECT_EQ(c.running, running) << "case " << i;
        EXPECT_EQ(c.state, menu.menuState) << "case " << i;
        EXPECT_EQ(c.selection, menu.selection) << "case " << i;
        if (c.handOverMode < 0) {
            EXPECT_EQ(nullptr, manager.loadScene) << "case " << i;
        } else {
            ASSERT_NE(nullptr, manager.loadScene) << "case " << i;
            EXPECT_EQ(c.handOverMode, manager.loadScene->mode);
            EXPECT_EQ(c.level, manager.loadScene->levelNumber);
            EXPECT_EQ(manager.loadScene, manager.currentScene);
            delete manager.loadScene;
            manager.loadScene = NULL;
            manager.currentScene = NULL;
        }
        // Draw must work in whatever state the case left the menu.
        menu.Draw();
    }
}

TEST_F(MenuTest, AHeldButtonChoosesOnceAndQuitEventEnds) {
    CMenuScene menu(manager.screen, &images, &sounds, &input, &manager);
    SetKey(SDLK_z, true);
    EXPECT_TRUE(menu.Update());
    EXPECT_EQ(1, menu.menuState);
    // The z key is never released, so the second Update sees no new press and stays in the play
    // list.
    EXPECT_TRUE(menu.Update());  // still held: not a new choice
    EXPECT_EQ(1, menu.menuState);
    EXPECT_EQ(nullptr, manager.loadScene);
    SDL_Event quit;
    quit.type = SDL_QUIT;
    // An SDL_QUIT event in SDL's queue makes the next Update return false.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(menu.Update());
}
