#include <vector>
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

// The rest between frames: recorded, and the clock moves on by it.
std::vector<Uint32> waits;
void FakeWait(Uint32 milliseconds) {
    waits.push_back(milliseconds);
    fakeTicks += milliseconds;
}

int FailingFlip(SDL_Surface*) {
    return -1;
}

// Ends a loop that never rests (the fake clock would never move) instead of hanging the test.
int flips = 0;
int FlipAtMost100Times(SDL_Surface*) {
    return ++flips > 100 ? -1 : 0;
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
    Uint32 drawMilliseconds = 0;  // how far the clock moves while a frame is drawn
    std::vector<Uint32> stepTimes;
};

bool ScriptedUpdate(Script* script, CSceneManager* manager) {
    ++script->updates;
    script->stepTimes.push_back(fakeTicks);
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
    void Draw() override {
        ++script->draws;
        fakeTicks += script->drawMilliseconds;
    }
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
        app->wait = FakeWait;
        waits.clear();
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

TEST_F(FrameLoopTest, AFailingFlipEndsTheGameWhileTheSceneRunsOn) {
    app->flip = FailingFlip;
    fakeTicks = 1001;
    EXPECT_FALSE(app->RunFrame());
    EXPECT_TRUE(app->running);
    EXPECT_EQ(1, a.draws);
}

TEST_F(FrameLoopTest, RestsUntilTheNextStepIsDueAndNeverLongerThanOneStep) {
    const struct {
        Uint32 ticks, nextUpdateTime;
        std::vector<Uint32> waits;
        const char* what;
    } cases[] = {
        {1001, 1000, {}, "a step is due now"},
        {1000, 1000, {1}, "due on the next millisecond (the comparison is strict)"},
        {1014, 1020, {7}, "due in 7 ms"},
        {1001, 1020, {20}, "just after a step"},
        {1000, 5000, {20}, "far ahead"},
        {0xFFFFFFFEu, 2, {5}, "the counter wraps before the step"},
        {5, 0xFFFFFFF0u, {}, "overdue across the wrap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        waits.clear();
        fakeTicks = c.ticks;
        app->nextUpdateTime = c.nextUpdateTime;
        app->WaitForNextStep();
        EXPECT_EQ(c.waits, waits);
    }
}

TEST_F(FrameLoopTest, TheLoopKeepsStepsOnTheir20msTimesAndRestsOnlyBetweenThem) {
    const struct {
        Uint32 drawMilliseconds;
        std::vector<Uint32> stepTimes, waits;
    } cases[] = {
        {0, {1001, 1021, 1041, 1061, 1081}, {1, 20, 20, 20, 20}},
        {7, {1007, 1021, 1041, 1061, 1081}, {7, 13, 13, 13}},
        // Frames slower than a step: no rest, and the due steps are caught up, none skipped.
        {45, {1045, 1045, 1045, 1090, 1090}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawMilliseconds);
        a = Script();
        a.quitAtUpdate = 5;
        a.drawMilliseconds = c.drawMilliseconds;
        waits.clear();
        fakeTicks = 1000;
        app->nextUpdateTime = 1000;
        app->running = 1;
        app->flip = FlipAtMost100Times;
        flips = 0;
        app->Run();
        EXPECT_EQ(c.stepTimes, a.stepTimes);
        EXPECT_EQ(c.waits, waits);
    }
}
