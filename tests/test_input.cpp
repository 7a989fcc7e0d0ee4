#include "core/Input.h"
#include "tests/TestSupport.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { ReleaseAllKeys(); }
    void TearDown() override { ReleaseAllKeys(); }
    CInput input{NULL};
};

TEST_F(InputTest, EachKeyFeedsItsButtons) {
    struct Case { SDLKey key; std::vector<int> buttons; } cases[] = {
        {SDLK_f, {Button::click, Button::buttonY}}, {SDLK_RETURN, {Button::start}},
        {SDLK_LSHIFT, {Button::select}},             {SDLK_c, {Button::volumeUp}},
        {SDLK_v, {Button::volumeDown}},              {SDLK_LEFT, {Button::left}},
        {SDLK_RIGHT, {Button::right}},               {SDLK_UP, {Button::up}},
        {SDLK_DOWN, {Button::down}},                 {SDLK_z, {Button::buttonB}},
        {SDLK_d, {Button::buttonX}},                 {SDLK_x, {Button::buttonA}},
        {SDLK_a, {Button::buttonR}},                 {SDLK_s, {Button::buttonL}},
        {SDLK_q, {}},
    };
    for (const Case& c : cases) {
        SetKey(c.key, true);
        input.Poll();
        for (int b = 0; b < Button::COUNT; ++b) {
            bool expected = std::find(c.buttons.begin(), c.buttons.end(), b) != c.buttons.end();
            EXPECT_EQ(expected, input.Held(b) != 0) << "key " << c.key << " button " << b;
        }
        SetKey(c.key, false);
        input.Poll();
    }
}

TEST_F(InputTest, PressedOnlyInTheStepItWentDownAndHeldWithoutEvents) {
    SetKey(SDLK_z, true);
    input.Poll();
    EXPECT_TRUE(input.Pressed(Button::buttonB));
    input.Poll();  // no event: the state stands, but it is no longer a fresh press
    EXPECT_TRUE(input.Held(Button::buttonB));
    EXPECT_FALSE(input.Pressed(Button::buttonB));
    SetKey(SDLK_z, false);
    input.Poll();
    EXPECT_FALSE(input.Held(Button::buttonB));
}

TEST_F(InputTest, TwoArrowsNeverMakeADiagonal) {
    SetKey(SDLK_UP, true);
    SetKey(SDLK_LEFT, true);
    input.Poll();
    EXPECT_TRUE(input.Held(Button::up));
    EXPECT_TRUE(input.Held(Button::left));
    EXPECT_FALSE(input.Held(Button::upLeft));
}

TEST_F(InputTest, QuitEventSetsTheFlagForGood) {
    SDL_Event quit;
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.Poll();
    EXPECT_TRUE(input.quit);
    input.Poll();
    EXPECT_TRUE(input.quit);
}
