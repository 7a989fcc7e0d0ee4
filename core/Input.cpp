#include "core/Input.h"
#include <cstring>

namespace {
struct Mapping {
    int key;       // SDLK_UNKNOWN when only the joystick feeds the button
    int joyButton;
};

// Indexed by Button; the F key feeds both click and buttonY.
const Mapping kMappings[Button::COUNT] = {
    {SDLK_f, 18},      {SDLK_RETURN, 8}, {SDLK_LSHIFT, 9}, {SDLK_c, 16},     {SDLK_v, 17},
    {SDLK_LEFT, 2},    {SDLK_RIGHT, 6},  {SDLK_UP, 0},     {SDLK_DOWN, 4},   {SDLK_UNKNOWN, 1},
    {SDLK_UNKNOWN, 7}, {SDLK_UNKNOWN, 3}, {SDLK_UNKNOWN, 5}, {SDLK_f, 14},   {SDLK_z, 13},
    {SDLK_d, 15},      {SDLK_x, 12},     {SDLK_a, 11},     {SDLK_s, 10},
};
}

CInput::CInput(SDL_Joystick* joystick)
    : joystick(joystick), quit(0), getJoystickButton(SDL_JoystickGetButton) {
    ClearButtons();
    memset(previousButtons, 0, sizeof previousButtons);
}

void CInput::ClearButtons() {
    memset(currentButtons, 0, sizeof currentButtons);
}

void CInput::Poll() {
    memcpy(previousButtons, currentButtons, sizeof currentButtons);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            quit = 1;
        // The live state is read, not the event: a tap between two polls is not seen.
        Uint8* keys = SDL_GetKeyState(NULL);
        ClearButtons();
        for (int i = 0; i < Button::COUNT; ++i) {
            const Mapping& m = kMappings[i];
            bool down = m.key != SDLK_UNKNOWN && keys[m.key];
            if (!down)
                down = getJoystickButton(joystick, m.joyButton) != 0;
            currentButtons[i] = down ? 1 : 0;
        }
    }
}
