#pragma once
#include <SDL.h>
#include "core/Types.h"

class CCoord {
public:
    CCoord(s16 x = 0, s16 y = 0) : x(x), y(y) {}
    virtual ~CCoord() {}
    virtual void SetPosition(s16 newX, s16 newY);
    virtual void Move(s16 dx, s16 dy);

    s16 x;
    s16 y;
};

// One frame of a sprite sheet. Never owns its sheet or its target.
class CSprite : public CCoord {
public:
    CSprite(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
            s16 column, s16 row);
    virtual ~CSprite() {}

    void Init(s16 frameWidth, s16 frameHeight, s16 x, s16 y, s16 column, s16 row);
    void SetFrameSize(s16 width, s16 height);
    void SetColorKey(u8 red, u8 green, u8 blue);
    // Magenta (255, 0, 255) is the transparent colour of every keyed picture in the game.
    void SetMagentaKey() { SetColorKey(255, 0, 255); }
    bool SetImage(SDL_Surface* surface);
    void Blit(s16 dx, s16 dy);
    virtual void Draw(s16 dx, s16 dy);

    SDL_Surface* image;
    SDL_Surface* target;
    u8 hidden;
    s16 imageWidth;
    s16 imageHeight;
    s16 frameWidth;
    s16 frameHeight;
    s16 frameColumn;
    s16 frameRow;
    u16 sourceX;
    u16 sourceY;
    u8 colorKeyRed;
    u8 colorKeyGreen;
    u8 colorKeyBlue;
    u8 colorKeyEnabled;

protected:
    // Keyed blits of this sprite use SDL's run-length acceleration: the same pixels, drawn faster for
    // wide pictures; slower for small frames cut from a big sheet, so only backdrops use it.
    u8 runLengthEncoded;
};

// A horizontally endless strip: drawn three times so it covers the screen at any position.
class CBackdrop : public CSprite {
public:
    CBackdrop(SDL_Surface* image, SDL_Surface* target);
    void SetPosition(s16 newX, s16 newY) override;
    void Move(s16 dx, s16 dy) override;
    void Draw(s16 dx, s16 dy) override;

private:
    void Wrap();
};
