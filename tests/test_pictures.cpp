// Every picture compiled into the game decodes to the size and layout the game draws it with:
// magenta exactly where it must be see-through, something opaque in every frame the game shows.
#include "core/EmbeddedImages.h"
#include "core/LoadScene.h"
#include "tests/TestSupport.h"

namespace {
// Owns a decoded surface and frees it when destroyed; a rectangle is counted pixel by pixel
// against the magenta key in the surface's own format, so a 32 x 32 frame counts as SomeOpaque
// unless all 1024 of its pixels are magenta.
struct Picture {
    SDL_Surface* surface;
    explicit Picture(SDL_Surface* s) : surface(s) {}
    ~Picture() { SDL_FreeSurface(surface); }
    bool Magenta(int x, int y) const { return PixelAt(surface, x, y) == Rgb(surface, 255, 0, 255); }
    int CountMagenta(int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                n += Magenta(i, j);
        return n;
    }
    bool AllMagenta(int x, int y, int w, int h) const { return CountMagenta(x, y, w, h) == w * h; }
    bool SomeOpaque(int x, int y, int w, int h) const { return CountMagenta(x, y, w, h) < w * h; }
};

// The loader is built with no banks or manager and LOAD_MENU, only to reach its in-memory PNG
// decoder; the caller owns the returned Picture.
Picture* Decode(const unsigned char* data, uint32_t size) {
    TestScreen();
    CLoadScene loader(TestScreen(), NULL, NULL, NULL, NULL, LOAD_MENU, 0, 0);
    return new Picture(loader.LoadImageFromMemory(data, size));
}
// DECODE(laser), for example, declares `laser` from the embedded laser_png and laser_png_size.
#define DECODE(name) std::unique_ptr<Picture> name(Decode(name##_png, name##_png_size))
}

TEST(PictureTest, SizesOfEveryPicture) {
    struct Case { const unsigned char* data; uint32_t size; int w, h; } cases[] = {
        {far_backdrop_png, far_backdrop_png_size, 954, 241},  {middle_backdrop_png, middle_backdrop_png_size, 954, 241},
        {near_backdrop_png, near_backdrop_png_size, 954, 241}, {player_png, player_png_size, 320, 192},
        {laser_png, laser_png_size, 8, 8},                      {goal_png, goal_png_size, 320, 32},
        {squid_png, squid_png_size, 320, 128},                  {tiles_png, tiles_png_size, 308, 320},
        {cursor_png, cursor_png_size, 44, 64},                  {grid_png, grid_png_size, 641, 240},
        {panel_png, panel_png_size, 342, 48},                   {object_icons_png, object_icons_png_size, 308, 32},
        {menu_background_png, menu_background_png_size, 320, 240},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Picture> p(Decode(c.data, c.size));
        // The assertion stops the case before a NULL surface is dereferenced.
        ASSERT_NE(nullptr, p->surface);
        EXPECT_EQ(c.w, p->surface->w);
        EXPECT_EQ(c.h, p->surface->h);
    }
}

TEST(PictureTest, OpaquePicturesHoldNoMagenta) {
    DECODE(far_backdrop);
    DECODE(menu_background);
    DECODE(panel);
    EXPECT_EQ(0, far_backdrop->CountMagenta(0, 0, 954, 241));
    EXPECT_EQ(0, menu_background->CountMagenta(0, 0, 320, 240));
    // The panel is 342 wide, but its columns from 320 on hold highlight art with see-through
    // parts, so only the left 320 columns are checked: rows 0 to 31, then rows 32 to 47.
    EXPECT_EQ(0, panel->CountMagenta(0, 0, 320, 32));   // the panel
    EXPECT_EQ(0, panel->CountMagenta(0, 32, 320, 16));  // the top bar
}

TEST(PictureTest, AnimationFramesAreDrawnAndTheSquidVanishes) {
    DECODE(player);
    DECODE(squid);
    DECODE(goal);
    DECODE(laser);
    DECODE(middle_backdrop);
    DECODE(near_backdrop);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 10; ++column)
            EXPECT_TRUE(player->SomeOpaque(column * 32, row * 32, 32, 32)) << row << "," << column;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 10; ++column) {
            // Only column 9 of rows 2 and 3 must be fully see-through.
            const bool last = row >= 2 && column == 9;  // the end of the dying animation is empty
            EXPECT_EQ(!last, squid->SomeOpaque(column * 32, row * 32, 32, 32)) << row << "," << column;
        }
    for (int column = 0; column < 10; ++column)
        EXPECT_TRUE(goal->SomeOpaque(column * 32, 0, 32, 32));
    // Each 8 x 4 half of the laser must hold something opaque.
    EXPECT_TRUE(laser->SomeOpaque(0, 0, 8, 4));
    EXPECT_TRUE(laser->SomeOpaque(0, 4, 8, 4));
    // The front layers let the far one show through somewhere.
    EXPECT_GT(middle_backdrop->CountMagenta(0, 0, 954, 241), 0);
    EXPECT_GT(near_backdrop->CountMagenta(0, 0, 954, 241), 0);
    // The figures keep a see-through border in every frame.
    EXPECT_TRUE(player->AllMagenta(0, 0, 320, 1));
    EXPECT_TRUE(squid->AllMagenta(0, 0, 320, 1));
}

// The sheet repeats the 70 cells, seven to a row, at three sizes: cell n sits at column (n-1)%7,
// row (n-1)/7, so cell 22 is at (0, 96) in the 32-pixel grid and at (224, 24) in the 8-pixel one;
// cells 64 to 70 are empty.
TEST(PictureTest, TileSheetLayout) {
    DECODE(tiles);
    const struct { int x, size; } grids[] = {{0, 32}, {224, 8}, {280, 4}};
    for (const auto& g : grids) {
        for (int n = 1; n <= 70; ++n) {
            const int x = g.x + ((n - 1) % 7) * g.size, y = ((n - 1) / 7) * g.size;
            if (n <= 63)
                EXPECT_TRUE(tiles->SomeOpaque(x, y, g.size, g.size)) << "tile " << n << " at " << g.size;
            else
                EXPECT_TRUE(tiles->AllMagenta(x, y, g.size, g.size)) << "empty cell " << n << " at " << g.size;
        }
    }
    // The palette picture: an opaque inner area below the 8-pixel grid.
    EXPECT_EQ(0, tiles->CountMagenta(226, 82, 56, 80));
    // The 4-pixel grid ends at row 40, and this checks the 28 columns from x 280 below it down to
    // row 79.
    EXPECT_TRUE(tiles->AllMagenta(280, 40, 28, 40));    // beside the palette, under the 4-pixel grid
    EXPECT_TRUE(tiles->AllMagenta(224, 170, 84, 150));  // below the palette
}

TEST(PictureTest, EditorSheetsLayout) {
    DECODE(cursor);
    DECODE(grid);
    DECODE(panel);
    DECODE(object_icons);
    // The cursor's 32-pixel frames are stacked at x 0, its 8-pixel ones at x 32 and its 4-pixel
    // ones at x 40.
    const struct { int x, y, size; } frames[] = {{0, 0, 32}, {0, 32, 32}, {32, 0, 8}, {32, 8, 8}, {40, 0, 4}, {40, 4, 4}};
    for (const auto& f : frames)
        EXPECT_TRUE(cursor->SomeOpaque(f.x, f.y, f.size, f.size)) << f.x << "," << f.y;
    // This is everything below the small frames in columns 32 to 43, and it must be empty.
    EXPECT_TRUE(cursor->AllMagenta(32, 16, 12, 48));
    EXPECT_TRUE(cursor->AllMagenta(40, 8, 4, 8));
    EXPECT_TRUE(cursor->Magenta(16, 8));  // inside the big cursor's outline

    EXPECT_TRUE(grid->SomeOpaque(0, 0, 320, 240));
    EXPECT_TRUE(grid->SomeOpaque(320, 0, 320, 240));
    // More than half of the grid's 640 x 240 area must be see-through, and its extra last column
    // must be empty.
    EXPECT_GT(grid->CountMagenta(0, 0, 640, 240), 640 * 240 / 2);
    EXPECT_TRUE(grid->AllMagenta(640, 0, 1, 240));

    EXPECT_TRUE(panel->SomeOpaque(320, 0, 22, 12));  // the mode highlight's outline
    EXPECT_TRUE(panel->Magenta(330, 6));             // and its inside
    EXPECT_TRUE(panel->SomeOpaque(320, 12, 12, 8));  // the zoom highlight
    EXPECT_TRUE(panel->Magenta(325, 16));
    EXPECT_TRUE(panel->AllMagenta(332, 12, 10, 8));
    EXPECT_TRUE(panel->AllMagenta(320, 20, 22, 28));

    // The icons follow the tile sheet's layout, at 32 pixels from x 0, 8 pixels from x 224 and 4
    // pixels from x 280.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(object_icons->SomeOpaque(i * 32, 0, 32, 32)) << "icon " << i;
        EXPECT_TRUE(object_icons->SomeOpaque(224 + i * 8, 0, 8, 8)) << "small icon " << i;
        EXPECT_TRUE(object_icons->SomeOpaque(280 + i * 4, 0, 4, 4)) << "tiny icon " << i;
    }
    EXPECT_TRUE(object_icons->AllMagenta(96, 0, 128, 32));
    EXPECT_EQ(0, object_icons->CountMagenta(226, 10, 56, 8));  // the palette's inner area
}
