/*
 * Tests StringToShort parsing, text drawing with and without the game font, and CSoundBank volume
 * limits. The font and sound tests work on real SDL_ttf and SDL_mixer state.
 */
#include "core/Banks.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "tests/TestSupport.h"

TEST(StringToShortTest, ReadsTheLeadingNumberLikeA32BitStrtolCutTo16Bits) {
    // The value is clamped to the 32-bit range, then cut to its low 16 bits. 65544 = 65536 + 8
    // gives 8. 2147483648 clamps to 0x7FFFFFFF, whose low half is -1. -2147483649 clamps to
    // 0x80000000, whose low half is 0. A string with no digits after whitespace and one sign gives
    // 0.
    struct Case { const char* text; s16 expected; } cases[] = {
        {" 42abc", 42},      {"-7", -7},           {"", 0},         {"x12", 0},
        {"32768", -32768},   {"65535", -1},        {"65544", 8},    {"\r\n 12\r", 12},
        {"2147483648", -1},  {"99999999999", -1},  {"-2147483649", 0}, {"+5", 5},
        {"-32769", 32767},   {"300", 300},         {"\t\v\f 9", 9},  {"- 5", 0},
        {"--5", 0},          {"+-5", 0},           {"-2147483648", 0}, {"000000000000000000000012", 12},
        {"-99999999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, StringToShort(c.text)) << '"' << c.text << '"';
}

namespace {
// Returns at the first pixel that is not the background, so a surface made only of background
// gives false.
bool AnyPixelDiffers(SDL_Surface* s, Uint32 background) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (PixelAt(s, x, y) != background)
                return true;
    return false;
}
}

TEST(TextTest, DrawsWithTheGameFontAndNothingWithoutOne) {
    SDL_Surface* target = MakeSurface(80, 16);
    const Uint32 black = Rgb(target, 0, 0, 0);
    {
        TempWorkDir dir;  // no font here: the text functions must not crash
        CFont font(12);
        // With no font file, ttfFont stays NULL and both draws must leave the black target blank.
        EXPECT_EQ(NULL, font.ttfFont);
        DrawText(&font, target, "Level", 0, 0, 255, 255, 255);
        DrawNumber(&font, target, -32768, 0, 0, 255, 255, 255);
        EXPECT_FALSE(AnyPixelDiffers(target, black));
    }
    TempWorkDir dir;
    dir.InstallGameFiles();
    CFont font(12);
    ASSERT_NE(nullptr, font.ttfFont);
    DrawText(&font, target, "", 0, 0, 255, 255, 255);  // an empty text draws nothing
    EXPECT_FALSE(AnyPixelDiffers(target, black));
    DrawNumber(&font, target, 0, 0, 0, 255, 255, 255);
    // Zero must still be drawn as visible pixels.
    EXPECT_TRUE(AnyPixelDiffers(target, black));
    int w = 0, h = 0;
    TTF_SizeText(font.ttfFont, "Level", &w, &h);
    EXPECT_LT(w, 36);  // the level list's numbers stand 36 pixels right of the word
    TTF_CloseFont(font.ttfFont);
    SDL_FreeSurface(target);
}

TEST(SoundBankTest, VolumeStaysWithin0And128) {
    TestScreen();
    CSoundBank bank;
    // 88 presses from the starting 40 reach the 128 ceiling, and one more press is clamped.
    EXPECT_EQ(40, bank.volume);
    for (int i = 0; i < 88; ++i)
        bank.VolumeUp();
    EXPECT_EQ(128, bank.volume);
    bank.VolumeUp();
    EXPECT_EQ(128, bank.volume);
    // The bank passes its volume to the mixer, so the music volume reads 128 here and channel 0
    // reads 0 after lowering.
    EXPECT_EQ(128, Mix_VolumeMusic(-1));
    for (int i = 0; i < 200; ++i)
        bank.VolumeDown();
    EXPECT_EQ(0, bank.volume);
    EXPECT_EQ(0, Mix_Volume(0, -1));
    bank.FreeAll();  // an empty bank frees nothing but still halts
    EXPECT_EQ(0, bank.volume);
    // Puts back the starting 40, because the mixer volumes changed here are shared by the whole
    // process.
    bank.SetVolume(40);
}
