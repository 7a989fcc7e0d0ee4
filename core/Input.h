#pragma once
#include <SDL.h>
#include "core/Types.h"

// Button indices. Kept in a namespace so that `select` does not clash with POSIX select().
namespace Button {
enum Value {
    click, start, select, volumeUp, volumeDown, left, right, up, down,
    upLeft, upRight, downLeft, downRight, buttonY, buttonB, buttonX, buttonA, buttonR, buttonL,
    COUNT
};
}

class CInput {
public:
    explicit CInput(SDL_Joystick* joystick);
    void ClearButtons();
    void Poll();

    bool Pressed(int button) const { return currentButtons[button] && !previousButtons[button]; }
    bool Held(int button) const { return currentButtons[button]; }

    SDL_Joystick* joystick;
    u8 currentButtons[Button::COUNT];
    u8 quit;
    u8 previousButtons[Button::COUNT];

    // Reads one joystick button; tests replace it to press buttons of a joystick they do not have.
    Uint8 (*getJoystickButton)(SDL_Joystick* joystick, int button);
};
