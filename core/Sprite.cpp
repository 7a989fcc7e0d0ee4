/*
 * Positions sprite-sheet frames and draws them. CCoord holds a position. CSprite cuts one frame
 * from its sheet at sourceX and sourceY, offset by column and row times the frame size, and blits
 * it to the target, applying its colour key only when it has changed. CBackdrop keeps its x within
 * one frame width of zero and draws three copies side by side, so a scrolling strip leaves no
 * gaps.
 */
#include "core/Sprite.h"

void CCoord::SetPosition(s16 newX, s16 newY) {
    x = newX;
    y = newY;
}

void CCoord::Move(s16 dx, s16 dy) {
    x = (s16)(x + dx);
    y = (s16)(y + dy);
}

CSprite::CSprite(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                 s16 column, s16 row)
    : CCoord(0, 0), image(image), target(target), hidden(0), imageWidth(0), imageHeight(0),
      frameWidth(0), frameHeight(0), frameColumn(0), frameRow(0), sourceX(0), sourceY(0),
      colorKeyRed(0), colorKeyGreen(0), colorKeyBlue(0), colorKeyEnabled(0), runLengthEncoded(0) {
    // Without a sheet every member stays at a harmless zero and drawing does nothing.
    if (image)
        Init(frameWidth, frameHeight, x, y, column, row);
}

void CSprite::Init(s16 newFrameWidth, s16 newFrameHeight, s16 newX, s16 newY, s16 column, s16 row) {
    // The sheet size limits the frame size, so it has to be read before SetFrameSize runs.
    imageWidth = image ? (s16)image->w : 0;
    imageHeight = image ? (s16)image->h : 0;
    colorKeyEnabled = 0;
    SetFrameSize(newFrameWidth, newFrameHeight);
    hidden = 0;
    frameColumn = column;
    frameRow = row;
    x = newX;
    y = newY;
    sourceX = 0;
    sourceY = 0;
}

void CSprite::SetFrameSize(s16 width, s16 height) {
    // A non-positive or oversized frame falls back to the whole sheet: width 0 on a 640-wide sheet
    // gives 640.
    frameWidth = (width > 0 && width <= imageWidth) ? width : imageWidth;
    frameHeight = (height > 0 && height <= imageHeight) ? height : imageHeight;
}

void CSprite::SetColorKey(u8 red, u8 green, u8 blue) {
    colorKeyRed = red;
    colorKeyGreen = green;
    colorKeyBlue = blue;
    colorKeyEnabled = 1;
}

// A null surface is refused and the old sheet kept. The sheet and frame sizes are not recomputed
// for the new sheet.
bool CSprite::SetImage(SDL_Surface* surface) {
    if (!surface)
        return false;
    image = surface;
    return true;
}

void CSprite::Blit(s16 dx, s16 dy) {
    if (hidden || !image)
        return;
    SDL_Rect source;
    // Frame column 2, row 1 of 32-pixel frames, with sourceX 64 and sourceY 0, starts at (128,
    // 32).
    source.x = (Sint16)(sourceX + frameWidth * frameColumn);
    source.y = (Sint16)(sourceY + frameHeight * frameRow);
    source.w = (Uint16)frameWidth;
    source.h = (Uint16)frameHeight;
    SDL_Rect destination;
    destination.x = (Sint16)(x + dx);
    destination.y = (Sint16)(y + dy);
    destination.w = 0;
    destination.h = 0;
    if (colorKeyEnabled) {
        Uint32 key = SDL_MapRGB(image->format, colorKeyRed, colorKeyGreen, colorKeyBlue);
        // Re-applying an unchanged key would only throw away SDL's cached blit mapping (and the
        // run-length encoding of a backdrop).
        const Uint32 rle = runLengthEncoded ? SDL_RLEACCELOK : 0;
        if (!(image->flags & SDL_SRCCOLORKEY) || image->format->colorkey != key ||
            (image->flags & SDL_RLEACCELOK) != rle)
            SDL_SetColorKey(image, SDL_SRCCOLORKEY | (runLengthEncoded ? SDL_RLEACCEL : 0), key);
    }
    // SDL_UpperBlit clips against the target, so a frame partly off screen is cut rather than
    // skipped.
    SDL_UpperBlit(image, &source, target, &destination);
}

void CSprite::Draw(s16 dx, s16 dy) {
    Blit(dx, dy);
}

CBackdrop::CBackdrop(SDL_Surface* image, SDL_Surface* target) : CSprite(image, target, 0, 0, 0, 0, 0, 0) {
    // Screen-wide strips that are mostly see-through: SDL skips their transparent runs when keyed.
    runLengthEncoded = 1;
}

void CBackdrop::SetPosition(s16 newX, s16 newY) {
    CCoord::SetPosition(newX, newY);
    Wrap();
}

void CBackdrop::Move(s16 dx, s16 dy) {
    CCoord::Move(dx, dy);
    Wrap();
}

void CBackdrop::Wrap() {
    if (frameWidth <= 0)  // no sheet: nothing to wrap by
        return;
    // Brings x into the open range from -frameWidth to frameWidth: with width 320, x -700 becomes
    // -380 and then -60.
    while (x <= -frameWidth)
        x = (s16)(x + frameWidth);
    while (x >= frameWidth)
        x = (s16)(x - frameWidth);
}

void CBackdrop::Draw(s16 dx, s16 dy) {
    Blit(dx, dy);
    // With x in that range, the copies one width to the right and left cover the screen whenever
    // the strip is at least as wide as the screen.
    Blit((s16)(dx + frameWidth), dy);
    Blit((s16)(dx - frameWidth), dy);
}
