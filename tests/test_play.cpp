/*
 * Tests for the play scene, the player and the shipped levels, run on the shared scene fixture.
 * Each test writes a level as text into a slot file, builds the game scene through a LOAD_GAME
 * loading scene, sets keys with SetKey and advances the game with Update. Positions are read in
 * level pixels by subtracting the level's screen offset from the player's. Scenes a loop creates
 * are deleted and their manager pointers set to NULL before the next pass, so that Play and
 * HandedOverToMenu see only the new ones. The last tests check the files under run/: each must
 * save back unchanged in the editor, hold the expected objects, and be finished by its recorded
 * button sequence.
 */
#include <SDL_mixer.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "editor/EditorScene.h"
#include "gameplay/GameScene.h"
#include "gameplay/GoalObject.h"
#include "gameplay/Player.h"
#include "gameplay/SquidMonster.h"
#include "level/Level.h"
#include "tests/TestSupport.h"

// --------------------------------------------------------------- recorded play-throughs

namespace {
// Bit flags, so one segment can hold several buttons. Hold turns each bit into its key.
enum { kRight = 1, kLeft = 2, kJump = 4, kFire = 8 };

// Held buttons for a number of steps; a button pressed in one segment and still named in the next
// is held, not pressed again.
struct Segment {
    // Number of consecutive Update calls for which the buttons stay set.
    int steps;
    // Button names read by ButtonsOf. "none" matches no name and gives 0, which releases every
    // button.
    const char* buttons;
};

// Substring tests, so order and separators do not matter. "right+jump" gives kRight | kJump = 5,
// and text with no known name gives 0.
int ButtonsOf(const std::string& names) {
    return (names.find("right") != std::string::npos ? kRight : 0) |
           (names.find("left") != std::string::npos ? kLeft : 0) |
           (names.find("jump") != std::string::npos ? kJump : 0) |
           (names.find("fire") != std::string::npos ? kFire : 0);
}

// One recording per shipped level, found by a search over the same integer physics. Each reaches
// the goal in its last segment; a change to the physics or to a level that breaks completion shows
// up as a hit, a death or an unfinished run.
const std::vector<Segment> kRecordings[5] = {
    // "0"
    {
        {4, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {37, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"},
        {51, "right"}, {1, "right+fire"}, {7, "right"}, {1, "right+jump"}, {23, "right"}, {1, "right+jump"},
        {21, "right"}, {1, "right+jump"}, {25, "right"}, {1, "right+jump"}, {37, "right"}, {1, "right+jump"},
        {41, "right"}, {1, "right+jump"}, {29, "right"}, {1, "right+jump"}, {29, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {45, "right"}, {1, "right+jump"}, {39, "right"}
    },
    // "1"
    {
        {10, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"},
        {35, "right"}, {1, "jump"}, {7, "none"}, {32, "right"}, {1, "right+jump"}, {47, "right"}, {1, "right+jump"},
        {41, "right"}, {1, "right+jump"}, {29, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"},
        {43, "right"}, {1, "right+fire"}, {7, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {33, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {29, "right"}, {1, "right+jump"},
        {31, "right"}, {1, "right+jump"}, {45, "right"}, {1, "right+jump"}, {45, "right"}, {1, "right+jump"},
        {49, "right"}, {1, "right+jump"}, {35, "right"}, {1, "right+jump"}, {29, "right"}
    },
    // "2"
    {
        {10, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {47, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {47, "right"}, {1, "right+jump"},
        {39, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {27, "right"}, {2, "left"}, {6, "none"}, {4, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {39, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {7, "right"}, {1, "right+jump"}, {27, "right"}, {1, "right+fire"}, {7, "right"}, {1, "right+jump"},
        {39, "right"}, {1, "right+jump"}, {31, "right"}, {1, "right+jump"}, {31, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {37, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {31, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"},
        {39, "right"}, {1, "right+jump"}, {53, "right"}, {1, "right+jump"}, {37, "right"}, {1, "right+jump"},
        {33, "right"}
    },
    // "3"
    {
        {8, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {45, "right"}, {1, "right+jump"},
        {27, "right"}, {1, "right+jump"}, {47, "right"}, {1, "right+jump"}, {49, "right"}, {1, "right+jump"},
        {43, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {31, "right"}, {1, "right+jump"},
        {47, "right"}, {1, "right+jump"}, {43, "right"}, {1, "left+jump"}, {7, "left"}, {34, "right"},
        {1, "right+jump"}, {45, "right"}, {1, "right+jump"}, {45, "right"}, {1, "right+jump"}, {39, "right"},
        {1, "right+jump"}, {33, "right"}, {1, "right+jump"}, {23, "right"}, {2, "left"}, {6, "none"},
        {1, "right+fire"}, {17, "right"}, {1, "right+jump"}, {37, "right"}, {1, "right+jump"}, {31, "right"},
        {1, "right+jump"}, {45, "right"}, {1, "right+jump"}, {33, "right"}, {1, "right+jump"}, {15, "right"},
        {2, "left"}, {22, "none"}, {1, "right+fire"}, {7, "right"}, {1, "right+jump"}, {43, "right"},
        {1, "right+jump"}, {37, "right"}, {1, "right+jump"}, {45, "right"}, {1, "right+jump"}, {9, "right"},
        {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {35, "right"}, {1, "right+jump"}, {43, "right"},
        {1, "right+jump"}, {35, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {33, "right"},
        {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {43, "right"},
        {1, "right+jump"}, {55, "right"}
    },
    // "4"
    {
        {10, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"},
        {39, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {59, "right"}, {1, "right+jump"},
        {43, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"}, {55, "right"}, {1, "right+jump"},
        {43, "right"}, {1, "right+jump"}, {33, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"},
        {35, "right"}, {1, "right+jump"}, {51, "right"}, {1, "right+fire"}, {7, "right"}, {1, "right+jump"},
        {43, "right"}, {1, "right+jump"}, {35, "right"}, {1, "right+jump"}, {51, "right"}, {1, "right+jump"},
        {37, "right"}, {1, "right+jump"}, {37, "right"}, {1, "right+jump"}, {51, "right"}, {1, "right+jump"},
        {53, "right"}, {1, "right+jump"}, {25, "right"}, {1, "right+jump"}, {51, "right"}, {1, "right+jump"},
        {43, "right"}, {1, "right+jump"}, {31, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"},
        {39, "right"}, {1, "right+jump"}, {19, "right"}, {1, "right+jump"}, {47, "right"}, {1, "right+fire"},
        {15, "right"}, {1, "right+jump"}, {15, "right"}, {1, "right+jump"}, {33, "right"}, {1, "right+jump"},
        {31, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {29, "right"}, {1, "right+jump"},
        {31, "right"}, {1, "right+jump"}, {41, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"},
        {35, "right"}, {1, "right+jump"}, {39, "right"}, {1, "right+jump"}, {43, "right"}, {1, "right+jump"},
        {45, "right"}, {1, "right+jump"}, {49, "right"}
    },
};
}

namespace {
// A level file from an ASCII map: '#' is a solid block (tile 8, all faces), '.' an empty cell.
// Objects are given as file lines ("1.64.160.").
std::string LevelText(const std::vector<std::string>& rows, const std::vector<std::string>& objects) {
    std::ostringstream out;
    // Header: the column count comes from the first row's length and the row count from the number
    // of rows, followed by the object count. Every row must be at least as long as the first.
    out << rows[0].size() << "\n" << rows.size() << "\n" << objects.size() << "\n";
    // Cells are written column by column, with one output line per column listing each row's cell.
    // Rows {"#.", "##"} give "8{1.8{1." for column 0 and " .8{1." for column 1.
    for (size_t c = 0; c < rows[0].size(); ++c) {
        for (const std::string& row : rows)
            out << (row[c] == '#' ? "8{1." : " .");
        out << "\n";
    }
    // Object lines are copied verbatim, matching the count already written in the header.
    for (const std::string& o : objects)
        out << o << "\n";
    return out.str();
}

// Seven rows fit the screen, so the camera never scrolls vertically and the player moves freely.
std::vector<std::string> FlatRows(int columns, const std::string& floor = "") {
    // Six empty rows above a seventh floor row. A custom floor must have exactly `columns`
    // characters, because LevelText indexes each row by column.
    std::vector<std::string> rows(6, std::string(columns, '.'));
    // An empty floor string means a solid floor across the whole width.
    rows.push_back(floor.empty() ? std::string(columns, '#') : floor);
    return rows;
}

// Adds level play and position helpers to the scene fixture. The fixture owns the manager, the
// banks, the input and the temporary directory.
class PlayTest : public SceneFixture {
protected:
    // Builds the play scene the way the game does: through a loading scene in LOAD_GAME mode.
    CGameScene* Play(u16 slot) {
        // After loading, the game scene must be current. The pointer is still returned if that
        // expectation fails, so callers that use it ASSERT it first.
        Load(LOAD_GAME, slot);
        EXPECT_EQ((CScene*)manager.gameScene, manager.currentScene);
        return manager.gameScene;
    }
    CGameScene* PlayText(const std::string& text) {
        // Every call overwrites slot 6, so each test sees only its own level.
        dir.Write("6", text);
        return Play(6);
    }
    bool HandedOverToMenu() const {
        // True only when a loading scene exists, is current and is in LOAD_MENU mode. That is the
        // state the game scene leaves behind when it hands back to the menu.
        return manager.loadScene && manager.currentScene == manager.loadScene && manager.loadScene->mode == LOAD_MENU;
    }
    // player->x is a screen position and level->x the level's screen offset. The difference is the
    // level pixel position, which does not change when the camera scrolls.
    static int LevelX(CGameScene* s) { return s->player->x - s->level->x; }
    static int LevelY(CGameScene* s) { return s->player->y - s->level->y; }

};

// The aliases give each group its own suite name while sharing the fixture.
typedef PlayTest PlaySceneTest;
typedef PlayTest PlayPlayerTest;
typedef PlayTest PlayThroughTest;
typedef PlayTest PlayShippedLevelTest;

// Sets all four keys on every call, so any button missing from the mask is released. Right and
// left arrows move, z jumps and s fires.
void Hold(int buttons) {
    SetKey(SDLK_RIGHT, (buttons & kRight) != 0);
    SetKey(SDLK_LEFT, (buttons & kLeft) != 0);
    SetKey(SDLK_z, (buttons & kJump) != 0);
    SetKey(SDLK_s, (buttons & kFire) != 0);
}
}

// --------------------------------------------------------------- play scene

TEST_F(PlaySceneTest, WithoutAStartThePlayerStartsAtTenTenAndFallsOntoTheFloor) {
    // The missing slot builds the 10 x 10 level with its floor on row 9; a file that opens but holds
    // no start object starts the player at the same place.
    std::vector<std::string> rows(9, "..........");
    // Ten rows with the floor on row 9, the same shape as the level built for a missing slot. The
    // only object, a "3." line, is a squid, so the file has no start.
    rows.push_back("##########");
    const std::string noStart = LevelText(rows, {"3.256.0."});
    // First pass: slot 7 does not exist. Second pass: slot 7 holds the level without a start.
    for (int withFile = 0; withFile < 2; ++withFile) {
        if (withFile)
            dir.Write("7", noStart);
        CGameScene* scene = Play(7);
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(10, scene->level->columns);
        EXPECT_EQ(10, scene->level->rows);
        EXPECT_EQ(nullptr, scene->level->startPosition);
        EXPECT_EQ(10, scene->player->x) << "file " << withFile;
        EXPECT_EQ(10, scene->player->y);
        EXPECT_EQ(1, Mix_PlayingMusic());
        scene->Draw();
        // 150 steps is long enough to fall from y 10 and come to rest on the floor.
        for (int i = 0; i < 150; ++i)
            ASSERT_TRUE(scene->Update());
        EXPECT_EQ(10, LevelX(scene));
        // Row 9 begins at 9 * 32 = 288, and a 32-pixel player standing on it has its top at 256.
        EXPECT_EQ(9 * 32 - 32, LevelY(scene)) << "stands on row 9";
        EXPECT_EQ(1, scene->player->grounded);
        EXPECT_EQ(10, scene->player->health);
        // Deleted and nulled so the second pass builds a fresh scene, which Play then checks is
        // the current one.
        delete manager.gameScene;
        manager.gameScene = NULL;
    }
}

TEST_F(PlaySceneTest, TheFirstFrameShowsThePlayerAtItsSpawnPoint) {
    // 20 x 12 cells with the start in the lower right: the camera is placed for the spawn point
    // before anything is drawn, clamped at the level's ends, and the player keeps its place.
    std::vector<std::string> rows(11, std::string(20, '.'));
    // 20 x 12 cells of 32 pixels make a level 640 by 384 pixels.
    rows.push_back(std::string(20, '#'));
    CGameScene* scene = PlayText(LevelText(rows, {"1.480.320."}));
    // With the spawn point in the lower right, the camera is clamped at the far ends. That gives
    // offsets of 320 - 640 = -320 and 240 - 384 = -144.
    EXPECT_EQ(320 - 640, scene->level->x);
    EXPECT_EQ(240 - 384, scene->level->y);
    EXPECT_EQ(480, LevelX(scene));
    EXPECT_EQ(320, LevelY(scene));
    // Only the level moves. The near backdrop's x stays at 0.
    EXPECT_EQ(0, scene->level->nearBackdrop->x) << "the backdrops stay";
    scene->Draw();
    for (int i = 0; i < 5; ++i)
        scene->Update();
    EXPECT_EQ(480, LevelX(scene));
    EXPECT_EQ(320, LevelY(scene));
}

TEST_F(PlaySceneTest, HealthNumberDarkensWithEachHit) {
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.64.160."}));
    SDL_Surface* screen = manager.screen;
    struct Case {
        s16 health;
        Uint8 grey;
    } cases[] = {{10, 250}, {7, 175}, {4, 100}, {1, 25}};
    for (const Case& c : cases) {
        scene->player->health = c.health;
        scene->Draw();
        // Counts pixels of each candidate grey in the 25 x 15 window where the health number is
        // drawn. Only the grey for the current health may appear there.
        int matching[4] = {0, 0, 0, 0};
        for (int y = 5; y < 20; ++y)
            for (int x = 45; x < 70; ++x)
                for (int k = 0; k < 4; ++k)
                    if (PixelAt(screen, x, y) == Rgb(screen, cases[k].grey, cases[k].grey, cases[k].grey))
                        matching[k]++;
        for (int k = 0; k < 4; ++k) {
            if (cases[k].grey == c.grey)
                EXPECT_GT(matching[k], 0) << "health " << c.health;
            else
                EXPECT_EQ(0, matching[k]) << "health " << c.health << " drawn in grey " << (int)cases[k].grey;
        }
    }
}

TEST_F(PlaySceneTest, StartMustBePressedAfterTheSceneBegins) {
    // The menu's last poll saw start held; holding it on is not a press.
    SetKey(SDLK_RETURN, true);
    // Polls once with start down, so the input already saw start held before the scene existed.
    input.Poll();
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.64.160."}));
    // Start held through the scene's first steps is not a new press, so the scene stays current.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(scene->Update());
        ASSERT_EQ((CScene*)scene, manager.currentScene) << "step " << i;
    }
    SetKey(SDLK_RETURN, false);
    scene->Update();
    EXPECT_EQ((CScene*)scene, manager.currentScene);
    // A release followed by a press is a fresh press, so this step hands over to the menu without
    // completing the level.
    SetKey(SDLK_RETURN, true);
    EXPECT_TRUE(scene->Update());
    EXPECT_TRUE(HandedOverToMenu());
    EXPECT_EQ(0, scene->level->levelComplete);
    // The handover frees the play scene's tile picture and stage music.
    EXPECT_EQ(nullptr, images.tileImage) << "the play pictures are released";
    EXPECT_EQ(nullptr, sounds.stageMusic);
}

TEST_F(PlaySceneTest, StartInTheStepTheGoalIsReachedHandsOverOnce) {
    // The goal stands on the start cell, so the first step reaches it.
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.64.160.", "2.64.160."}));
    // Start is pressed in the same step that reaches the goal. The scene must complete the level
    // and hand over to the menu only once.
    SetKey(SDLK_RETURN, true);
    EXPECT_TRUE(scene->Update());
    EXPECT_EQ(1, scene->level->levelComplete);
    ASSERT_TRUE(HandedOverToMenu());
    EXPECT_EQ(0, manager.loadScene->levelNumber);
}

TEST_F(PlaySceneTest, AnExistingLoadingSceneIsReused) {
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.64.160.", "2.64.160."}));
    // A LOAD_MENU loading scene already waits in the manager when the goal is reached.
    CLoadScene* waiting = new CLoadScene(manager.screen, &images, &sounds, &input, &manager, LOAD_MENU, 0, 0);
    manager.loadScene = waiting;
    // The goal stands on the start cell, so this first step finishes the level.
    scene->Update();
    // The waiting loading scene is made current, and no second one is created.
    EXPECT_EQ(waiting, manager.loadScene);
    EXPECT_EQ((CScene*)waiting, manager.currentScene);
}

TEST_F(PlaySceneTest, QuitEndsTheProgramAlsoInAHandOverStep) {
    // Pass 0 quits with start released, pass 1 quits with start held in the same step.
    for (int start = 0; start < 2; ++start) {
        CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.64.160."}));
        scene->Update();
        SetKey(SDLK_RETURN, start != 0);
        SDL_Event quit;
        quit.type = SDL_QUIT;
        // The queued quit event makes Update return false in both passes. With start held, the
        // handover to the menu still happens in that step.
        SDL_PushEvent(&quit);
        EXPECT_FALSE(scene->Update()) << "start " << start;
        EXPECT_EQ(start != 0, HandedOverToMenu());
        ReleaseAllKeys();
        // Input state and both scenes are reset so the next pass starts clean. Deleting a NULL
        // loadScene in pass 0 does nothing.
        input.quit = 0;
        delete manager.gameScene;
        manager.gameScene = NULL;
        delete manager.loadScene;
        manager.loadScene = NULL;
    }
}

// --------------------------------------------------------------- player

TEST_F(PlayPlayerTest, JumpRisesAndLandsWithinTheirBoundsAtEveryGravityPhase) {
    // Start at (128, 160), one 32-pixel row above the floor row 6, whose top is at 192.
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.128.160."}));
    CPlayer* player = scene->player;
    for (int i = 0; i < 20; ++i)
        scene->Update();
    const int floorY = LevelY(scene);
    ASSERT_EQ(160, floorY);
    // Gravity 30 per step visits every multiple of 10 in the accumulator.
    for (int phase = 0; phase < 100; phase += 10) {
        int guard = 0;
        while (player->gravityAccumulator != phase && ++guard < 20)
            scene->Update();
        ASSERT_EQ(phase, player->gravityAccumulator);
        // The jump key is down for one step only, so the jump height does not depend on holding
        // it.
        SetKey(SDLK_z, true);
        scene->Update();
        SetKey(SDLK_z, false);
        int peak = LevelY(scene), landing = -1;
        // Tracks the highest point, the smallest y, and the first step back at floor level, giving
        // up after 60 steps.
        for (int step = 1; step <= 60 && landing < 0; ++step) {
            scene->Update();
            if (LevelY(scene) < peak)
                peak = LevelY(scene);
            if (LevelY(scene) == floorY)
                landing = step;
        }
        EXPECT_GE(floorY - peak, 44) << "phase " << phase;
        EXPECT_LE(floorY - peak, 62) << "phase " << phase;
        EXPECT_GE(landing, 35) << "phase " << phase;
        EXPECT_LE(landing, 41) << "phase " << phase;
        if (phase == 0) {
            // Impulse -3, -2, -1 with gravity ticks in steps 3, 6, 9, 13, ... : the velocities sum to
            // 62 on the way up; down again in the 41st step after the jump.
            EXPECT_EQ(62, floorY - peak);
            EXPECT_EQ(41, landing);
        }
        // Ten more steps on the ground before the loop waits for the next phase.
        for (int i = 0; i < 10; ++i)
            scene->Update();
    }
}

TEST_F(PlayPlayerTest, JumpNeedsAFreshPressOnTheGround) {
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.128.160."}));
    CPlayer* player = scene->player;
    for (int i = 0; i < 20; ++i)
        scene->Update();
    // Twenty steps have passed, so the player is standing when jump goes down.
    SetKey(SDLK_z, true);  // held through a whole jump and beyond: one jump
    int jumps = 0;
    for (int i = 0; i < 120; ++i) {
        scene->Update();
        // jumpImpulse is 2 only in the step in which a jump starts, so it counts jump starts.
        if (player->jumpImpulse == 2)
            jumps++;
    }
    EXPECT_EQ(1, jumps);
    EXPECT_EQ(1, player->grounded);
    // A press during the impulse steps does not restart the impulse.
    SetKey(SDLK_z, false);
    scene->Update();
    SetKey(SDLK_z, true);
    scene->Update();
    EXPECT_EQ(2, player->jumpImpulse);
    SetKey(SDLK_z, false);
    scene->Update();
    EXPECT_EQ(1, player->jumpImpulse);
    SetKey(SDLK_z, true);
    scene->Update();
    EXPECT_EQ(0, player->jumpImpulse);
    // Nor does a press in the air.
    for (int i = 0; i < 6; ++i) {
        // Alternating presses in the air: none of them starts an impulse, and the player stays
        // airborne.
        SetKey(SDLK_z, i % 2 == 0);
        scene->Update();
        EXPECT_EQ(0, player->jumpImpulse) << "air step " << i;
        EXPECT_EQ(0, player->grounded);
    }
}

TEST_F(PlayPlayerTest, RightAndLeftTogetherEndFacingLeft) {
    CGameScene* scene = PlayText(LevelText(FlatRows(10), {"1.128.160."}));
    for (int i = 0; i < 20; ++i)
        scene->Update();
    // Both directions held: the moves cancel, so vx is 0 and x stays at 128, and left wins for
    // facing.
    Hold(kRight | kLeft);
    for (int i = 0; i < 5; ++i)
        scene->Update();
    EXPECT_EQ(0, scene->player->vx);
    EXPECT_EQ(0, scene->player->facingRight);
    EXPECT_EQ(128, LevelX(scene));
}

TEST_F(PlayPlayerTest, SquidHitsCostThreeAndBlinkForAHundredSteps) {
    // The squid is shut in one cell between two walls and keeps touching the player who stands
    // there too.
    std::vector<std::string> rows = FlatRows(8);
    // Walls in columns 2 and 4 of row 5, just above the floor, shut in column 3. Both the player
    // and the squid start there, at (96, 160).
    rows[5] = "..#.#...";
    CGameScene* scene = PlayText(LevelText(rows, {"1.96.160.", "3.96.160."}));
    CPlayer* player = scene->player;
    int step = 0;
    // Waits up to 20 steps for the first hit.
    while (player->health == 10 && step < 20) {
        scene->Update();
        step++;
    }
    ASSERT_EQ(7, player->health);
    // The hit step sets 100 invulnerable steps with the player still visible.
    EXPECT_EQ(100, player->invulnerableTicks);
    EXPECT_EQ(0, player->hidden);
    // Each round runs 99 steps at the health left by the previous hit (expected + 3), with hidden
    // alternating 1, 0, 1, ... on odd and even steps. The 100th step hits again: 7 goes to 4, then
    // 4 goes to 1.
    for (int expected : {4, 1}) {
        for (int k = 1; k < 100; ++k) {
            scene->Update();
            ASSERT_EQ(expected + 3, player->health) << "step " << k << " after the hit";
            ASSERT_EQ(k % 2, player->hidden) << "blinks, step " << k;
        }
        scene->Update();  // the 100th step after the hit hurts again
        EXPECT_EQ(expected, player->health);
        EXPECT_EQ(0, player->hidden);
    }
    // Health 1 and another hit: back to life in the same step, still blinking for that hit.
    for (int k = 1; k < 100; ++k)
        scene->Update();
    scene->Update();
    EXPECT_EQ(10, player->health);
    EXPECT_EQ(100, player->invulnerableTicks);
    EXPECT_EQ(96, LevelX(scene));
    EXPECT_EQ(160, LevelY(scene));
}

TEST_F(PlayPlayerTest, FallingOutComesBackAtTheSpawnWithFullHealth) {
    // A gap in column 6 of a level two screens wide.
    std::string floor(20, '#');
    // A one-cell gap in column 6 of the floor, under a start at column 1.
    floor[6] = '.';
    CGameScene* scene = PlayText(LevelText(FlatRows(20, floor), {"1.32.160."}));
    CPlayer* player = scene->player;
    player->health = 4;
    // Right is held until the player walks into the gap and falls.
    SetKey(SDLK_RIGHT, true);
    int respawnStep = -1;
    for (int step = 1; step < 300 && respawnStep < 0; ++step) {
        const int before = LevelY(scene);
        scene->Update();
        // While falling, y only grows. A rise of more than 20 in one step can only be a respawn.
        if (LevelY(scene) < before - 20)
            respawnStep = step;
    }
    ASSERT_GT(respawnStep, 0);
    EXPECT_EQ(10, player->health);
    EXPECT_EQ(32, LevelX(scene));
    EXPECT_EQ(160, LevelY(scene));
    EXPECT_EQ(0, player->vx);
    EXPECT_EQ(0, player->vy);
    // A spawn near the left end places the camera at offset 0.
    EXPECT_EQ(0, scene->level->x) << "camera placed for the spawn point";
}

TEST_F(PlayPlayerTest, OnlyATopEdgeBelowTheLevelCountsAsFallingOut) {
    std::string floor(8, '#');
    floor[4] = '.';
    CGameScene* scene = PlayText(LevelText(FlatRows(8, floor), {"1.32.160."}));
    CPlayer* player = scene->player;
    // One step first, so the scene and its camera are set up before the player is moved.
    scene->Update();
    // Falling at full speed over the gap, to land exactly on the level's bottom edge.
    player->x = 4 * 32;
    player->y = (s16)(scene->level->pixelHeight - 10);
    player->vy = 10;
    // From pixelHeight - 10 at vy 10, the top edge lands exactly on pixelHeight. That is not below
    // the level, so the player is not respawned yet.
    scene->Update();
    EXPECT_EQ(scene->level->pixelHeight, LevelY(scene));
    // The next step carries the top edge past the bottom, which counts as falling out and respawns
    // the player at (32, 160).
    scene->Update();
    EXPECT_EQ(32, LevelX(scene));
    EXPECT_EQ(160, LevelY(scene));
}

// --------------------------------------------------------------- the shipped levels

namespace {
std::string ShippedLevel(int slot) {
    // Reads the slot file in binary from the source tree's run folder. If it cannot be opened, the
    // result is empty, which callers treat as a failure.
    std::ifstream in((std::string(VELMARTO_SOURCE_DIR) + "/run/" + std::to_string(slot)).c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}

TEST_F(PlayShippedLevelTest, EditorSavesEachLevelBackByteForByte) {
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = ShippedLevel(slot);
        ASSERT_FALSE(file.empty()) << "run/" << slot;
        dir.Write(std::to_string(slot), file);
        images.FreeAll();
        // A LOAD_EDITOR loading scene whose single Update builds the editor scene for this slot.
        CLoadScene load(manager.screen, &images, &sounds, &input, &manager, LOAD_EDITOR, 0, (u16)slot);
        load.Update();
        ASSERT_NE(nullptr, manager.editorScene);
        CLevel* level = manager.editorScene->level;
        // Collision types are assigned first, so the saved cell text is compared with them in
        // place.
        level->AssignCollisionTypes();
        std::ostringstream saved;
        level->Save(saved);
        // The saved text must equal the file byte for byte.
        EXPECT_EQ(file, saved.str()) << "run/" << slot;
        delete manager.editorScene;
        manager.editorScene = NULL;
    }
}

TEST_F(PlayShippedLevelTest, EachLevelHasAStartAGoalAndItsSquidsAndNoWallAtASlopeFoot) {
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = ShippedLevel(slot);
        dir.Write(std::to_string(slot), file);
        CGameScene* scene = Play((u16)slot);
        CLevel* level = scene->level;
        EXPECT_GE(level->rows, 8) << "run/" << slot;
        EXPECT_LE(level->columns, 120);
        ASSERT_NE(nullptr, level->startPosition) << "run/" << slot;
        EXPECT_LT(level->startPosition->x, level->pixelWidth);
        EXPECT_LT(level->startPosition->y, level->pixelHeight);
        int goals = 0, squids = 0;
        // Objects are counted by their dynamic type: exactly one goal, and at least one squid.
        for (CPhySprite* o : level->objects) {
            if (dynamic_cast<CGoalObject*>(o)) {
                goals++;
                EXPECT_LT(o->x, level->pixelWidth);
                EXPECT_LT(o->y, level->pixelHeight);
            }
            if (dynamic_cast<CSquidMonster*>(o))
                squids++;
        }
        size_t squidLines = 0;
        // Counts the squid lines ("3." at the start of a line) in the raw file. Matching them
        // against loaded squids shows that none was dropped while loading.
        for (size_t at = file.find("\n3."); at != std::string::npos; at = file.find("\n3.", at + 1))
            squidLines++;
        EXPECT_EQ(1, goals) << "run/" << slot;
        EXPECT_GE(squids, 1) << "run/" << slot;
        EXPECT_EQ(squidLines, (size_t)squids) << "run/" << slot;
        // A block at the low end of a slope would be passable from the slope's side.
        for (s16 c = 0; c < level->columns; ++c)
            for (s16 r = 0; r < level->rows; ++r) {
                CTile* tile = level->GetTile(c, r);
                if (!tile || (tile->collisionType != 4 && tile->collisionType != 5))
                    continue;
                // For collision type 4 the foot is the cell to the left, for type 5 the cell to
                // the right. It must be empty or of type 0.
                CTile* foot = level->GetTile((s16)(tile->collisionType == 4 ? c - 1 : c + 1), r);
                EXPECT_TRUE(!foot || foot->collisionType == 0)
                    << "run/" << slot << ": wall at the foot of the slope at " << c << ", " << r;
            }
        delete manager.gameScene;
        manager.gameScene = NULL;
        // Freed between slots so the next level loads its own pictures and sounds.
        images.FreeAll();
        sounds.FreeAll();
    }
}

TEST_F(PlayThroughTest, EachShippedLevelIsCompletedByItsRecording) {
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE("run/" + std::to_string(slot));
        dir.Write(std::to_string(slot), ShippedLevel(slot));
        CGameScene* scene = Play((u16)slot);
        ASSERT_NE(nullptr, scene);
        CLevel* level = scene->level;
        CPlayer* player = scene->player;
        int step = 0, lastX = LevelX(scene), lastY = LevelY(scene);
        bool handedOver = false;
        // Segments are applied in order. Leaving the game scene ends the whole recording early.
        for (const Segment& segment : kRecordings[slot]) {
            Hold(ButtonsOf(segment.buttons));
            for (int i = 0; i < segment.steps && !handedOver; ++i) {
                ASSERT_TRUE(scene->Update());
                step++;
                // Checked before the health and motion checks, because after the handover the game
                // scene no longer moves the player.
                handedOver = manager.currentScene != scene;
                if (handedOver)
                    break;
                // Coming back to life would jump the player across the level with full health.
                ASSERT_EQ(10, player->health) << "hurt in step " << step;
                // At most 4 pixels across and 16 down or up per step. A respawn teleport or
                // knockback would break these limits.
                ASSERT_LE(abs(LevelX(scene) - lastX), 4) << "step " << step;
                ASSERT_LE(abs(LevelY(scene) - lastY), 16) << "step " << step;
                // A position below the level's bottom would mean the player is falling out.
                ASSERT_LE(LevelY(scene), level->pixelHeight);
                lastX = LevelX(scene);
                lastY = LevelY(scene);
                // Draws every 50 steps so drawing runs through the whole level without slowing the
                // replay.
                if (step % 50 == 0)
                    scene->Draw();
            }
            if (handedOver)
                break;
        }
        // The last segment must reach the goal. Running out of segments still in the game scene is
        // a failure.
        ASSERT_TRUE(handedOver) << "not finished after " << step << " steps";
        EXPECT_EQ(1, level->levelComplete);
        EXPECT_TRUE(HandedOverToMenu());
        // Keys are released and both scenes deleted so the next slot starts from a clean manager.
        ReleaseAllKeys();
        delete manager.gameScene;
        manager.gameScene = NULL;
        delete manager.loadScene;
        manager.loadScene = NULL;
    }
}
