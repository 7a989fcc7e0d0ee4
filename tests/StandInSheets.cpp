/*
 * Fills an image bank with plain one-colour sheets in the pixel format passed in, at the sizes the
 * game's sheets have. The play set and the editor set fill different fields and differ in some
 * colours and in the near layer's size. Each sheet comes from the same surface builder.
 */
#include "tests/StandInSheets.h"
#include "core/Banks.h"

namespace {
// Takes only the colour masks of f, with no alpha mask, into a new 16-bit software surface, and
// fills all of it with one colour, which is black by default.
SDL_Surface* Sheet(const SDL_PixelFormat* f, int w, int h, Uint8 r = 0, Uint8 g = 0, Uint8 b = 0) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_FillRect(s, NULL, SDL_MapRGB(s->format, r, g, b));
    return s;
}
}

void FillStandInPlaySheets(CImageBank& images, const SDL_PixelFormat* format) {
    images.tileImage = Sheet(format, 308, 320, 0, 200, 0);
    images.farBackdropImage = Sheet(format, 954, 241, 0, 0, 0);
    images.middleBackdropImage = Sheet(format, 954, 241, 255, 0, 255);
    images.nearBackdropImage = Sheet(format, 954, 241, 255, 0, 255);
    images.playerImage = Sheet(format, 320, 192);
    images.squidImage = Sheet(format, 320, 128);
    images.goalImage = Sheet(format, 320, 32);
    images.objectIconImage = Sheet(format, 308, 32);
    images.laserImage = Sheet(format, 8, 8);
}

// Leaves the player, squid, goal and laser fields as they are, and makes the near layer 641 x 240
// where the play set makes it 954 x 241.
void FillStandInEditorSheets(CImageBank& images, const SDL_PixelFormat* format) {
    images.farBackdropImage = Sheet(format, 954, 241, 0, 0, 80);
    images.middleBackdropImage = Sheet(format, 954, 241, 255, 0, 255);
    images.nearBackdropImage = Sheet(format, 641, 240, 255, 0, 255);
    images.tileImage = Sheet(format, 308, 320, 0, 200, 0);
    images.cursorImage = Sheet(format, 44, 64, 250, 250, 0);
    images.guiImage = Sheet(format, 342, 48, 0, 0, 200);
    images.objectIconImage = Sheet(format, 308, 32, 200, 100, 0);
}
