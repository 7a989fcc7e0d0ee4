// The real program, frame loop and all, driven by seeded random buttons through every scene, and started
// in damaged run folders. Set VELMARTO_SOAK_STEPS (default 20000) and VELMARTO_SOAK_SEED to replay a run.
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include "core/Application.h"
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "core/MenuScene.h"
#include "editor/EditorScene.h"
#include "editor/Gui.h"
#include "gameplay/GameScene.h"
#include "level/Level.h"
#include "level/PhySprite.h"
#include "level/Tile.h"
#include "tests/TestSupport.h"
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // from the address sanitizer's runtime
#endif

namespace {
Uint32 soakTicks = 0;
Uint32 SoakClock() {
    return soakTicks;
}

size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

const SDLKey kGameKeys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_z, SDLK_x,
                            SDLK_d,    SDLK_s,     SDLK_a,  SDLK_f,    SDLK_c, SDLK_v};

// Runs the real application one logic step per frame, with a clock that it does not see move otherwise.
class Driver {
public:
    Driver() {
        TestScreen();
        app = new CApplication();
        app->getTicks = SoakClock;
        soakTicks = app->nextUpdateTime;
    }
    ~Driver() {
        if (app) {
            app->Shutdown();
            delete app;
        }
        ReleaseAllKeys();
        TestScreen();
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
        TTF_Init();
    }
    // One frame of one step; once the program has ended it stays ended.
    bool Step() {
        if (!running)
            return false;
        soakTicks += 20;
        running = app->RunFrame();
        ++steps;
        return running;
    }
    void Hold(SDLKey key, bool down) { SetKey(key, down); }
    void Press(SDLKey key) {
        SetKey(key, true);
        Step();
        SetKey(key, false);
        Step();
    }
    // Lets go of every key, and steps once so the game sees it.
    void ReleaseAll() {
        ReleaseAllKeys();
        SetKey(SDLK_F15, false);
        Step();
    }
    void Settle(int n) {
        for (int i = 0; i < n && running; ++i)
            Step();
    }
    CSceneManager* manager() const { return app->sceneManager; }
    CScene* current() const { return app->sceneManager->currentScene; }
    bool InMenu() const { return current() && current() == manager()->menuScene; }

    // From the main menu into a slot's list entry: mode 1 play, 2 edit.
    void Choose(int mode, int slot) {
        ReleaseAll();
        Settle(2);
        if (mode == 2)
            Press(SDLK_DOWN);
        Press(SDLK_z);
        for (int i = 0; i < slot; ++i)
            Press(SDLK_DOWN);
        Press(SDLK_z);
        Settle(3);
    }

    // From the level list back to the main menu through its "Main." entry. Gives up (false) when the
    // menu has not got there after a walk through the whole list, so a stuck menu fails the test.
    bool BackToMainMenu() {
        for (int presses = 0; presses <= 11 && InMenu(); ++presses) {
            if (manager()->menuScene->selection == 10) {
                Press(SDLK_z);
                return InMenu() && manager()->menuScene->menuState == 0;
            }
            Press(SDLK_UP);
        }
        return false;
    }

    CApplication* app;
    bool running = true;
    long steps = 0;
};

// What a saved slot must read back to: the editor's grid, objects and start.
std::string Describe(CLevel* level) {
    std::ostringstream out;
    out << level->columns << "x" << level->rows << "|";
    for (s16 c = 0; c < level->columns; ++c)
        for (s16 r = 0; r < level->rows; ++r)
            if (CTile* t = level->GetTile(c, r))
                out << c << "," << r << ":" << t->tileNumber << "{" << t->collisionType << " ";
    out << "|";
    for (CPhySprite* o : level->objects)
        if (o->alive && o->objectType >= OBJECT_START && o->objectType <= OBJECT_SQUID)
            out << o->objectType << "@" << o->x / o->frameWidth << "," << o->y / o->frameWidth << " ";
    out << (level->startPosition ? "|start" : "|no start");
    return out.str();
}

std::string DescribeFile(const char* name, CImageBank* images, CSoundBank* sounds) {
    CLevel level(images, sounds, TestScreen(), 150, 100, 1);
    std::ifstream in(name);
    level.Load(in);
    level.UpdateObjects(0);
    return Describe(&level);
}
}

TEST(SoakTest, RandomButtonsThroughEveryScene) {
    const long target = getenv("VELMARTO_SOAK_STEPS") ? atol(getenv("VELMARTO_SOAK_STEPS")) : 20000;
    const unsigned seed = getenv("VELMARTO_SOAK_SEED") ? (unsigned)atol(getenv("VELMARTO_SOAK_SEED"))
                                                       : (unsigned)time(NULL);
    printf("soak seed %u, %ld steps (replay with VELMARTO_SOAK_SEED=%u VELMARTO_SOAK_STEPS=%ld)\n", seed, target,
           seed, target);
    RecordProperty("seed", (int)seed);
    std::mt19937 random(seed);
    TempWorkDir dir;
    dir.InstallGameFiles();
    for (char slot = '0'; slot <= '9'; ++slot) {
        const std::filesystem::path shipped = std::filesystem::path(VELMARTO_SOURCE_DIR) / "run" / std::string(1, slot);
        if (std::filesystem::exists(shipped))
            std::filesystem::copy_file(shipped, dir.path + "/" + slot);
    }
    Driver driver;
    driver.Settle(5);
    ASSERT_TRUE(driver.InMenu());

    size_t baseline = 0;
    int rounds = 0, saves = 0;
    while (driver.steps < target && driver.running) {
        ASSERT_TRUE(driver.InMenu()) << "seed " << seed;
        if (rounds == 1) {
            baseline = AllocatedBytes();
        } else if (rounds > 1) {
            EXPECT_LT(AllocatedBytes(), baseline + 512 * 1024) << "memory grows between rounds, seed " << seed;
        }
        ++rounds;
        const bool edit = rounds % 2 == 0;
        driver.Choose(edit ? 2 : 1, (int)(random() % 10));
        if (!edit && driver.InMenu()) {
            ASSERT_TRUE(driver.BackToMainMenu()) << "seed " << seed;  // a missing slot cannot be played
            continue;
        }
        EXPECT_TRUE(edit ? driver.current() == driver.manager()->editorScene
                         : driver.current() == driver.manager()->gameScene)
            << "seed " << seed;
        const int length = 300 + (int)(random() % 1500);
        for (int i = 0; i < length && driver.running; ++i) {
            // Buttons change now and then, so presses, holds and repeats all happen.
            if (random() % 4 == 0) {
                const SDLKey key = kGameKeys[random() % (sizeof kGameKeys / sizeof kGameKeys[0])];
                driver.Hold(key, random() % 3 != 0 && !(SDL_GetKeyState(NULL)[key]));
            }
            const bool save = edit && random() % 150 == 0;
            if (save) {
                // Nothing else in the saving step, so the level in memory is the one written.
                driver.ReleaseAll();
                driver.Hold(SDLK_LSHIFT, true);
            }
            driver.Step();
            if (save)
                driver.Hold(SDLK_LSHIFT, false);
            CEditorScene* editor = driver.manager()->editorScene;
            if (edit && editor && driver.current() == editor && editor->gui->messageTimer == 100 &&
                std::string(editor->gui->message) == kMessageSaved) {
                ++saves;
                EXPECT_EQ(Describe(editor->level),
                          DescribeFile(editor->levelFileName, driver.manager()->imageBank,
                                       driver.manager()->soundBank))
                    << "a saved level does not read back, seed " << seed;
            }
            if (driver.InMenu())
                break;  // the goal was reached
        }
        driver.ReleaseAll();
        if (!driver.InMenu())
            driver.Press(SDLK_RETURN);
        driver.Settle(3);
    }
    printf("soak: seed %u, %ld steps, %d rounds, %d saves checked (replay: VELMARTO_SOAK_SEED=%u "
           "VELMARTO_SOAK_STEPS=%ld velmarto_tests --gtest_filter=SoakTest.*)\n",
           seed, driver.steps, rounds, saves, seed, target);
    RecordProperty("steps", (int)driver.steps);
    RecordProperty("rounds", rounds);
    RecordProperty("saves", saves);
    EXPECT_GE(rounds, 3);
    // Quit from the menu ends the program.
    ASSERT_TRUE(driver.InMenu());
    EXPECT_EQ(0, driver.manager()->menuScene->menuState);
    EXPECT_EQ(0, driver.manager()->menuScene->selection);
    driver.Press(SDLK_UP);
    EXPECT_EQ(2, driver.manager()->menuScene->selection);
    driver.Press(SDLK_z);
    EXPECT_FALSE(driver.running);
}

// The game starts, plays and edits in damaged run folders: the editor opens what the slot reads as,
// and places, erases and saves there.
TEST(StartUpFaultsTest, DamagedRunFoldersStillPlayAndEdit) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(TempWorkDir&)> damage;
        s16 columns, rows;  // the level the editor opens
        bool start;
        bool saves;  // false: the save fails and the slot stays as it was
    } cases[] = {
        {"no font", [](TempWorkDir& d) { ASSERT_GT(fs::remove_all(d.path + "/Game/Fonts"), 0u); }, 3, 3, true, true},
        {"no music or sounds", [](TempWorkDir& d) { ASSERT_GT(fs::remove_all(d.path + "/Game/Music"), 0u); },
         3, 3, true, true},
        {"a FIFO named like the slot",
         [](TempWorkDir& d) { ASSERT_EQ(0, unlink((d.path + "/3").c_str()) || mkfifo((d.path + "/3").c_str(), 0644)); },
         10, 10, false, true},
        {"a folder named like the slot",
         [](TempWorkDir& d) { ASSERT_EQ(0, unlink((d.path + "/3").c_str()) || mkdir((d.path + "/3").c_str(), 0755)); },
         10, 10, false, false},
        {"a slot without a start", [](TempWorkDir& d) { d.Write("3", "3\n3\n1\n . .8{2.\n . .8{2.\n . .8{2.\n2.64.32.\n"); },
         3, 3, false, true},
        {"an empty slot file", [](TempWorkDir& d) { d.Write("3", ""); }, kMaxColumns, kMaxRows, false, true},
        {"a cut-off slot file", [](TempWorkDir& d) { d.Write("3", "40\n12\n3\n . . .8{"); }, 40, 12, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        dir.InstallGameFiles();
        dir.Write("3", "3\n3\n1\n . .8{2.\n . .8{2.\n . .8{2.\n1.32.32.\n");
        c.damage(dir);
        Driver driver;
        driver.Settle(5);
        ASSERT_TRUE(driver.InMenu());
        driver.Choose(1, 3);  // play, where the slot reads as a level
        if (!driver.InMenu()) {
            ASSERT_EQ(driver.manager()->gameScene, driver.current());
            driver.Hold(SDLK_RIGHT, true);
            driver.Settle(200);
            driver.ReleaseAll();
            driver.Press(SDLK_RETURN);
            driver.Settle(3);
        } else {
            ASSERT_TRUE(driver.BackToMainMenu());  // not a level: it cannot be played
        }
        ASSERT_TRUE(driver.InMenu());
        driver.Choose(2, 3);
        CEditorScene* editor = driver.manager()->editorScene;
        ASSERT_EQ(editor, driver.current());
        CLevel* level = editor->level;
        EXPECT_EQ(c.columns, level->columns);
        EXPECT_EQ(c.rows, level->rows);
        EXPECT_EQ(c.start, editor->gui->startExists != 0);

        driver.Press(SDLK_z);  // a tile where the cursor starts
        ASSERT_NE(nullptr, level->GetTile(0, 0));
        EXPECT_EQ(editor->gui->selectedItem, level->GetTile(0, 0)->tileNumber);
        driver.Press(SDLK_d);
        EXPECT_EQ(nullptr, level->GetTile(0, 0));
        if (!editor->gui->startExists) {  // a level is saved only with a start
            driver.Press(SDLK_x);
            driver.Press(SDLK_z);
            EXPECT_TRUE(editor->gui->startExists);
        }
        driver.Press(SDLK_LSHIFT);
        if (c.saves) {
            // Read back only what was saved: the FIFO, still there, would block the reading.
            ASSERT_STREQ(kMessageSaved, editor->gui->message);
            EXPECT_EQ(Describe(level), DescribeFile("3", driver.manager()->imageBank, driver.manager()->soundBank));
        } else {
            EXPECT_STREQ(kMessageSaveFailed, editor->gui->message);
            EXPECT_TRUE(fs::is_directory(dir.path + "/3"));
        }
        driver.Press(SDLK_RETURN);
        driver.Settle(3);
        ASSERT_TRUE(driver.InMenu());
    }
}
