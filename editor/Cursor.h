#pragma once
#include "core/Sprite.h"

class CInput;

// The editor's cell cursor, in screen coordinates. Pushing past the screen limits asks the level to
// scroll instead; in palette mode it walks the palette's 8-pixel cells.
class CCursor : public CSprite {
public:
    CCursor(SDL_Surface* sheet, SDL_Surface* target, CInput* input);
    void Update();
    void EnterPalette(s16 areaX, s16 areaY, s16 areaWidth, s16 areaHeight);
    void LeavePalette();

    CInput* input;
    s16 screenWidth;
    s16 screenHeight;
    u8 repeatCounter;
    u8 pendingZoom;
    s16 scrollX;
    s16 scrollY;
    u8 paletteMode;
    s16 paletteColumn;
    s16 paletteRow;
    s16 paletteAreaX;
    s16 paletteAreaY;
    s16 paletteAreaWidth;
    s16 paletteAreaHeight;
    s16 savedX;
    s16 savedY;
    u8 savedFrameSize;
    u16 savedSourceX;
};
