/*
 * Declares the text drawing helpers, the number parser and a random range helper. The string
 * overload of StringToShort passes on the string's character data.
 */
#pragma once
#include <SDL.h>
#include <string>
#include "core/Types.h"

class CFont;

void DrawText(CFont* font, SDL_Surface* surface, const char* text, s16 x, s16 y, u8 red, u8 green, u8 blue);
void DrawNumber(CFont* font, SDL_Surface* surface, s32 number, s16 x, s16 y, u8 red, u8 green, u8 blue);
s16 StringToShort(const char* text);
inline s16 StringToShort(const std::string& text) {
    return StringToShort(text.c_str());
}
/* The upper bound comes first, and the result lies between min and max inclusive. */
s16 RandomRange(s16 max, s16 min);
