/*
 * Tests how CInput turns keyboard keys and joystick buttons into game buttons. Key state is driven
 * through SetKey, and joystick state through StandInJoystick, which replaces
 * input.getJoystickButton. Each test sets key or joystick state, calls Poll, then reads Held,
 * Pressed or quit. The fixture releases all keys before and after every test, and tests that use
 * StandInJoystick reset heldJoystickButton to -1, so no state carries into the next test. Several
 * steps push an SDLK_F15 key-up only so that Poll sees an event and rebuilds its state.
 */
#include "core/Input.h"
#include "tests/TestSupport.h"

namespace {
// The one joystick button the stand-in joystick holds down, or -1 for none.
int heldJoystickButton = -1;
// Has the signature that getJoystickButton takes and reports 1 only for the button equal to
// heldJoystickButton, so at most one joystick button is down at a time.
Uint8 StandInJoystick(SDL_Joystick*, int button) {
    return button == heldJoystickButton ? 1 : 0;
}
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { ReleaseAllKeys(); }
    void TearDown() override { ReleaseAllKeys(); }
    // gtest builds a new fixture for each TEST_F, so every test starts with its own CInput.
    CInput input{NULL};
};

TEST_F(InputTest, EachKeyFeedsItsButtons) {
    // Each key lists every button it must hold. f is the only key here that feeds two buttons, and
    // q is expected to feed none.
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
        // All Button::COUNT buttons are checked, so a key that also set an unlisted button fails
        // its case.
        for (int b = 0; b < Button::COUNT; ++b) {
            bool expected = std::find(c.buttons.begin(), c.buttons.end(), b) != c.buttons.end();
            EXPECT_EQ(expected, input.Held(b) != 0) << "key " << c.key << " button " << b;
        }
        // Releasing the key and polling again clears the buttons before the next case, so one case
        // cannot pass on another's leftovers.
        SetKey(c.key, false);
        input.Poll();
    }
}

TEST_F(InputTest, EachJoystickButtonFeedsItsButton) {
    input.getJoystickButton = StandInJoystick;
    // Indexed by joystick button; the diagonals come from the joystick alone.
    const int joystickFeeds[] = {
        Button::up,       Button::upLeft,  Button::left,    Button::downLeft, Button::down,
        Button::downRight, Button::right,  Button::upRight, Button::start,    Button::select,
        Button::buttonL,  Button::buttonR, Button::buttonA, Button::buttonB,  Button::buttonY,
        Button::buttonX,  Button::volumeUp, Button::volumeDown, Button::click,
    };
    // The table has 19 entries, so indices 19 and 20 check that joystick buttons past its end feed
    // nothing.
    for (int j = 0; j < 21; ++j) {  // 19 and 20 feed nothing
        heldJoystickButton = j;
        SetKey(SDLK_F15, false);  // an event, so the poll rebuilds the state
        input.Poll();
        for (int b = 0; b < Button::COUNT; ++b)
            EXPECT_EQ(j < 19 && joystickFeeds[j] == b, input.Held(b) != 0) << "joystick " << j << " button " << b;
    }
    heldJoystickButton = -1;
}

TEST_F(InputTest, AKeyAndItsJoystickButtonEachHoldTheButton) {
    input.getJoystickButton = StandInJoystick;
    // Index 13 in joystickFeeds is buttonB, the same button that the z key feeds.
    heldJoystickButton = 13;
    SetKey(SDLK_z, true);
    input.Poll();
    EXPECT_TRUE(input.Held(Button::buttonB));
    SetKey(SDLK_z, false);  // the joystick still holds it
    input.Poll();
    EXPECT_TRUE(input.Held(Button::buttonB));
    heldJoystickButton = -1;
    SetKey(SDLK_F15, false);
    input.Poll();
    EXPECT_FALSE(input.Held(Button::buttonB));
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

// The diagonals come only from the joystick, so holding both up and left on the keyboard leaves
// upLeft clear.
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
    // A second poll with no quit event in the queue leaves quit set, so the flag is not reset on
    // each poll.
    input.Poll();
    EXPECT_TRUE(input.quit);
}
