/*
 * Tests CSprite and CBackdrop on small SDL surfaces: frame-size fallback, frame selection and
 * colour-keyed blitting, hidden and sheetless sprites, image swapping, and horizontal wrapping of
 * backdrops. Each test draws onto a target and reads it back with PixelAt and Rgb, so any pixel
 * still blue (0, 0, 255) counts as untouched.
 */
#include "core/Sprite.h"
#include "tests/TestSupport.h"

namespace {
// Owns a sheet of the requested size and a 64x64 blue target, and frees both when the test's scope
// ends.
struct Surfaces {
    SDL_Surface* sheet;
    SDL_Surface* target;
    Surfaces(int w, int h) : sheet(MakeSurface(w, h)), target(MakeSurface(64, 64, 0, 0, 255)) {}
    ~Surfaces() {
        SDL_FreeSurface(sheet);
        SDL_FreeSurface(target);
    }
};
}

TEST(SpriteTest, FrameSizeOutsideTheSheetSelectsTheWholeSheet) {
    Surfaces s(40, 20);
    CSprite sprite(s.sheet, s.target, 8, 8, 0, 0, 0, 0);
    // A size of zero or less, or one larger than the 40x20 sheet, falls back to the sheet size, so
    // 41x21 gives 40x20; 40x1 and 7x20 fit and are kept.
    struct Case { s16 w, h, expectW, expectH; } cases[] = {
        {0, 0, 40, 20}, {-5, -5, 40, 20}, {41, 21, 40, 20}, {40, 1, 40, 1}, {7, 20, 7, 20}};
    for (const Case& c : cases) {
        sprite.SetFrameSize(c.w, c.h);
        EXPECT_EQ(c.expectW, sprite.frameWidth) << c.w;
        EXPECT_EQ(c.expectH, sprite.frameHeight) << c.h;
    }
}

TEST(SpriteTest, BlitsTheCurrentFrameWithMagentaTransparent) {
    Surfaces s(320, 64);
    // Frame (2, 1) of a 32x32 grid starting at x 224 is the sheet rectangle (288, 32, 32, 32).
    FillRect(s.sheet, 288, 32, 32, 32, 255, 0, 255);
    // A green 4x4 square two pixels into the magenta frame is the only opaque part of the frame.
    FillRect(s.sheet, 290, 34, 4, 4, 0, 255, 0);
    CSprite sprite(s.sheet, s.target, 32, 32, 10, 20, 2, 1);
    sprite.sourceX = 224;
    sprite.SetMagentaKey();
    // The offset (1, 2) is added to the position (10, 20), so the frame's corner lands at (11, 22)
    // and the green square at (13, 24).
    sprite.Draw(1, 2);
    EXPECT_EQ(Rgb(s.target, 0, 255, 0), PixelAt(s.target, 11 + 2, 22 + 2));
    EXPECT_EQ(Rgb(s.target, 0, 0, 255), PixelAt(s.target, 11 + 10, 22 + 10));  // magenta let through
    // One pixel left of and above the frame's corner.
    EXPECT_EQ(Rgb(s.target, 0, 0, 255), PixelAt(s.target, 10, 21));            // outside the frame
}

TEST(SpriteTest, HiddenSpriteDrawsNothingAndLeavesTheKeyAlone) {
    Surfaces s(32, 32);
    FillRect(s.sheet, 0, 0, 32, 32, 255, 255, 255);
    CSprite sprite(s.sheet, s.target, 32, 32, 0, 0, 0, 0);
    // After a hidden Draw, the sheet's SDL_SRCCOLORKEY flag is still expected to be clear.
    sprite.SetColorKey(255, 0, 255);
    sprite.hidden = 1;
    sprite.Draw(0, 0);
    EXPECT_EQ(Rgb(s.target, 0, 0, 255), PixelAt(s.target, 5, 5));
    EXPECT_FALSE(s.sheet->flags & SDL_SRCCOLORKEY);
}

TEST(SpriteTest, SetImageKeepsTheOldSizes) {
    Surfaces s(40, 20);
    SDL_Surface* other = MakeSurface(100, 100);
    CSprite sprite(s.sheet, s.target, 8, 8, 0, 0, 0, 0);
    // A null image is refused. A new 100x100 image is accepted, but imageWidth and frameWidth keep
    // the 40 and 8 of the first sheet.
    EXPECT_FALSE(sprite.SetImage(NULL));
    EXPECT_TRUE(sprite.SetImage(other));
    EXPECT_EQ(40, sprite.imageWidth);
    EXPECT_EQ(8, sprite.frameWidth);
    SDL_FreeSurface(other);
}

TEST(SpriteTest, NullSheetIsInertAndItsBackdropWrapEnds) {
    SDL_Surface* target = MakeSurface(32, 32, 0, 0, 255);
    // With no sheet, the position and frame arguments are dropped and every checked field stays 0,
    // while Draw must leave the target untouched.
    CSprite sprite(NULL, target, 32, 32, 5, 5, 1, 1);
    EXPECT_EQ(0, sprite.x);
    EXPECT_EQ(0, sprite.frameWidth);
    EXPECT_EQ(0, sprite.hidden);
    EXPECT_EQ(0, sprite.colorKeyEnabled);
    sprite.Draw(0, 0);
    CBackdrop backdrop(NULL, target);
    // For a backdrop with no sheet, a far-off position and a large move must still return, and
    // Draw must paint nothing.
    backdrop.SetPosition(-500, 3);
    backdrop.Move(900, 0);
    backdrop.Draw(0, 0);
    EXPECT_EQ(Rgb(target, 0, 0, 255), PixelAt(target, 1, 1));
    SDL_FreeSurface(target);
}

TEST(BackdropTest, WrapsIntoOneFrameWidthEitherSide) {
    Surfaces s(954, 4);
    CBackdrop backdrop(s.sheet, s.target);
    // x is wrapped into (-954, 954): 1913 = 2*954 + 5 gives 5, -959 gives -5, both ends give 0,
    // and -953 and 953 are kept.
    struct Case { s16 x, expected; } cases[] = {
        {-954, 0}, {954, 0}, {1913, 5}, {-959, -5}, {-953, -953}, {0, 0}, {953, 953}};
    for (const Case& c : cases) {
        backdrop.SetPosition(c.x, 0);
        EXPECT_EQ(c.expected, backdrop.x) << c.x;
    }
    backdrop.SetPosition(-950, 0);
    // Move adds to the position before wrapping: -950 - 10 = -960 wraps to -6, and y goes from 0
    // to 7.
    backdrop.Move(-10, 7);
    EXPECT_EQ(-6, backdrop.x);
    EXPECT_EQ(7, backdrop.y);
}

TEST(BackdropTest, ThreeCopiesCoverTheScreen) {
    SDL_Surface* strip = MakeSurface(954, 2, 200, 200, 200);
    SDL_Surface* target = MakeSurface(320, 2, 0, 0, 255);
    CBackdrop backdrop(strip, target);
    for (s16 position : {-100, -953, 0, 500, 953}) {
        // Refilling the target each round keeps an earlier draw from hiding a gap left by this
        // position.
        SDL_FillRect(target, NULL, Rgb(target, 0, 0, 255));
        backdrop.SetPosition(position, 0);
        backdrop.Draw(0, 0);
        for (int x = 0; x < 320; ++x)
            ASSERT_NE(Rgb(target, 0, 0, 255), PixelAt(target, x, 0)) << position << " at " << x;
    }
    SDL_FreeSurface(strip);
    SDL_FreeSurface(target);
}
