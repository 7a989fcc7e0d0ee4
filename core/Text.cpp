#include "core/Text.h"
#include <SDL_ttf.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include "core/Scene.h"

void DrawText(CFont* font, SDL_Surface* surface, const char* text, s16 x, s16 y, u8 red, u8 green, u8 blue) {
    // Without a font file there is nothing to render with; SDL_ttf would dereference null.
    if (!font || !font->ttfFont || !text)
        return;
    SDL_Color colour;
    colour.r = red;
    colour.g = green;
    colour.b = blue;
    colour.unused = 0;
    SDL_Surface* rendered = TTF_RenderText_Solid(font->ttfFont, text, colour);
    if (!rendered)
        return;
    SDL_Rect destination;
    destination.x = x;
    destination.y = y;
    destination.w = 0;
    destination.h = 0;
    SDL_UpperBlit(rendered, NULL, surface, &destination);
    SDL_FreeSurface(rendered);
}

void DrawNumber(CFont* font, SDL_Surface* surface, s32 number, s16 x, s16 y, u8 red, u8 green, u8 blue) {
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%d", (int)number);
    DrawText(font, surface, buffer, x, y, red, green, blue);
}

// strtol's reading of a number in the C locale, base 10, saturated at the 32-bit range (as a 32-bit
// long would), then cut to 16 bits. Written out because the level reader calls it for every cell.
s16 StringToShort(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value <= (int64_t)INT32_MAX + 1)  // beyond that it saturates anyway
            value = value * 10 + (*p - '0');
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    return (s16)(u16)((u32)value & 0xFFFFu);
}

s16 RandomRange(s16 max, s16 min) {
    return (s16)(min + rand() % (max - min + 1));
}
