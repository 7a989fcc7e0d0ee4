#pragma once
// Shared set-up for the level tests: banks filled with plain surfaces of the real sheet sizes,
// a level built over them, and small helpers to build grids and read or write level text.
#include <SDL_mixer.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "core/Banks.h"
#include "level/Level.h"
#include "level/PhySprite.h"
#include "level/Tile.h"
#include "tests/TestSupport.h"

struct LevelBanks {
    CImageBank images;
    CSoundBank sounds;
    LevelBanks() {
        TestScreen();
        FillPlayImages(images);
        // Five seconds of silence: long enough to still be playing when a test looks.
        static Uint8 silence[22050 * 4 * 5];
        sounds.splatSound = Mix_QuickLoad_RAW(silence, sizeof silence);
        Mix_HaltChannel(-1);
    }
};

// A fresh level over its own banks; the banks outlive the level.
struct LevelFixture {
    LevelBanks banks;
    std::unique_ptr<CLevel> level;
    explicit LevelFixture(u8 editorMode = 0)
        : level(new CLevel(&banks.images, &banks.sounds, TestScreen(), 150, 100, editorMode)) {}
    CLevel& operator*() { return *level; }
    CLevel* operator->() { return level.get(); }
    CLevel* get() { return level.get(); }
};

inline void LoadText(CLevel& level, const std::string& text) {
    std::istringstream in(text);
    level.Load(in);
}

inline std::string SaveText(CLevel& level) {
    std::ostringstream out;
    level.Save(out);
    return out.str();
}

// Builds an empty grid of the given size by hand, then places tiles from a picture: one string per
// row, one character per column. '.' is empty; any other character is looked up in the legend as
// (tile number, collision type).
struct TileKind {
    char symbol;
    s16 number;
    s16 type;
};
inline void BuildGrid(CLevel& level, const std::vector<std::string>& picture,
                      const std::vector<TileKind>& legend) {
    const s16 rows = (s16)picture.size();
    const s16 columns = rows ? (s16)picture[0].size() : 0;
    level.CreateEmpty(0, rows);
    for (s16 c = 0; c < columns; ++c)
        level.AddColumn();
    for (s16 r = 0; r < rows; ++r)
        for (s16 c = 0; c < columns; ++c)
            for (const TileKind& kind : legend)
                if (kind.symbol == picture[r][c]) {
                    CTile* tile = new CTile(level.image, level.target, 32, 32, (s16)(c * 32), (s16)(r * 32),
                                            kind.number, kind.type);
                    tile->SetColorKey(255, 0, 255);
                    level.SetTile(c, r, tile);
                }
    level.RecalculatePixelSize();
}

// A plain object from the icon sheet, handed to the level.
inline CPhySprite* AddMarker(CLevel& level, s16 type, s16 x, s16 y) {
    CPhySprite* object = new CPhySprite(level.imageBank->objectIconImage, level.target, 32, 32, x, y,
                                        (s16)(type > 0 ? type - 1 : 0), 0, &level);
    object->objectType = type;
    level.AddObject(object);
    return object;
}
