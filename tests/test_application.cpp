#include "core/Application.h"
#include "core/Banks.h"
#include "core/Input.h"
#include "core/LoadScene.h"
#include "core/MenuScene.h"
#include "gameplay/GameScene.h"
#include "tests/TestSupport.h"

namespace {
Uint32 fakeTicks = 0;
Uint32 FakeClock() {
    return fakeTicks;
}

// A scene that counts its steps and frames and can be told to switch or to end.
struct Script {
    int updates = 0;
    int draws = 0;
    int switchAtUpdate = -1;  // on that update, make `next` current
    bool quitWhenSwitching = false;
    int quitAtUpdate = -1;
    CScene* next = nullptr;
    bool deleted = false;
};

bool ScriptedUpdate(Script* script, CSceneManager* manager) {
    ++script->updates;
    if (script->updates == script->switchAtUpdate) {
        manager->currentScene = script->next;
        return !script->quitWhenSwitching;
    }
    return script->updates != script->quitAtUpdate;
}

class CountingScene : public CLoadScene {
public:
    CountingScene(CSceneManager* m, Script* script)
        : CLoadScene(m->screen, m->imageBank, m->soundBank, m->input, m, LOAD_MENU, 0, 0), script(script) {}
    ~CountingScene() override { script->deleted = true; }
    bool Update() override { return ScriptedUpdate(script, sceneManager); }
    void Draw() override { ++script->draws; }
    Script* script;
};

// The same, in the menu's slot.
class CountingMenu : public CMenuScene {
public:
    CountingMenu(CSceneManager* m, Script* script)
        : CMenuScene(m->screen, m->imageBank, m->soundBank, m->input, m), script(script) {}
    ~CountingMenu() override { script->deleted = true; }
    bool Update() override { return ScriptedUpdate(script, sceneManager); }
    void Draw() override { ++script->draws; }
    Script* script;
};
}

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestScreen();
        app = new CApplication();
        // Replace the start-up loading scene by a counting one.
        delete app->sceneManager->loadScene;
        first = new CountingScene(app->sceneManager, &a);
        app->sceneManager->loadScene = first;
        app->sceneManager->currentScene = first;
        app->getTicks = FakeClock;
        fakeTicks = 1000;
        app->nextUpdateTime = 1000;
    }
    void TearDown() override {
        app->Shutdown();  // the menu program is not there: Shutdown returns
        delete app;
        TestScreen();
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
        TTF_Init();
    }
    CApplication* app = nullptr;
    Script a, b;  // members: the application deletes the scenes, which report to them, at tear-down
    CountingScene* first = nullptr;
};

TEST_F(FrameLoopTest, RunsOneStepPerElapsed20msWithoutCapAndDrawsOnce) {
    EXPECT_TRUE(app->RunFrame());  // tick == next step time: strict comparison, no step
    EXPECT_EQ(0, a.updates);
    EXPECT_EQ(1, a.draws);
    fakeTicks = 1001;
    app->RunFrame();
    EXPECT_EQ(1, a.updates);
    EXPECT_EQ(1020u, app->nextUpdateTime);
    fakeTicks = 1000 + 20 * 500 + 1;  // a long stall is caught up in full
    app->RunFrame();
    EXPECT_EQ(501, a.updates);
    EXPECT_EQ(3, a.draws);
}

TEST_F(FrameLoopTest, SurvivesTheMillisecondCounterWrapping) {
    app->nextUpdateTime = 0xFFFFFFF0u;
    fakeTicks = 0xFFFFFFF0u + 45;  // wrapped past zero, 45 ms later
    app->RunFrame();
    EXPECT_EQ(3, a.updates);
    fakeTicks = 0xFFFFFFF0u;  // behind the next step: nothing due
    app->RunFrame();
    EXPECT_EQ(3, a.updates);
}

TEST_F(FrameLoopTest, ASwitchingStepEndsTheCatchUpAndDeletesTheOldScene) {
    CountingMenu* second = new CountingMenu(app->sceneManager, &b);
    app->sceneManager->menuScene = second;
    a.switchAtUpdate = 2;
    a.next = second;
    fakeTicks = 1000 + 100;
    EXPECT_TRUE(app->RunFrame());
    EXPECT_EQ(2, a.updates);
    EXPECT_TRUE(a.deleted);
    EXPECT_EQ(nullptr, app->sceneManager->loadScene);
    EXPECT_EQ(1020u, app->nextUpdateTime);  // the switching step is not counted
    EXPECT_EQ(0, b.updates);
    EXPECT_EQ(1, b.draws);  // the new scene is drawn in the same frame
    app->RunFrame();
    EXPECT_EQ(4, b.updates);  // 1020, 1040, 1060, 1080 are behind 1100
}

TEST_F(FrameLoopTest, AStepThatSwitchesAndQuitsDeletesNothingAndDrawsTheNewScene) {
    CountingMenu* second = new CountingMenu(app->sceneManager, &b);
    app->sceneManager->menuScene = second;
    a.switchAtUpdate = 1;
    a.quitWhenSwitching = true;
    a.next = second;
    fakeTicks = 1100;
    EXPECT_FALSE(app->RunFrame());
    EXPECT_EQ(1, a.updates);
    EXPECT_FALSE(a.deleted);
    EXPECT_EQ(0, a.draws);
    EXPECT_EQ(1, b.draws);
    app->Shutdown();
    EXPECT_TRUE(a.deleted);
    EXPECT_TRUE(b.deleted);
}

TEST_F(FrameLoopTest, AnUpdateReturningFalseStopsAtOnceButTheFrameIsDrawn) {
    a.quitAtUpdate = 2;
    fakeTicks = 1000 + 200;
    EXPECT_FALSE(app->RunFrame());
    EXPECT_EQ(2, a.updates);
    EXPECT_EQ(1020u, app->nextUpdateTime);
    EXPECT_EQ(1, a.draws);
}

TEST_F(FrameLoopTest, NoCurrentSceneEndsTheLoop) {
    app->sceneManager->currentScene = nullptr;
    EXPECT_FALSE(app->RunFrame());
    EXPECT_EQ(0, a.draws);
}
