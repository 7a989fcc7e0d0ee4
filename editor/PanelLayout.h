#pragma once
#include <SDL.h>
#include "core/Types.h"

// The panel's geometry, shared by its drawing and its editing rules. The parts' places are offsets
// from the panel's top-left corner; the top bar alone stands at the screen's top-left corner.

struct PanelOffset {
    s16 x;
    s16 y;
};

// A part cut from the panel sheet: its frame and where that frame lies on the sheet.
struct PanelCut {
    s16 width;
    s16 height;
    u16 sheetX;
    u16 sheetY;
};

// The panel is the strip along the bottom of the screen; it shows the panel sheet's top-left corner.
const s16 kPanelHeight = 32;

const PanelCut kZoomHighlightCut = {12, 8, 320, 12};
const PanelCut kModeHighlightCut = {22, 12, 320, 0};
const PanelCut kTopBarCut = {320, 16, 0, 32};

// The highlights outline the zoom step (1 to 3) and the edit mode (1 tiles, 2 objects).
inline PanelOffset ZoomHighlightOffset(u8 zoom) {
    return {81, (s16)(7 * zoom - 1)};
}
inline PanelOffset ModeHighlightOffset(u8 editMode) {
    return {221, (s16)(11 * editMode - 6)};
}

// The selected item's picture: one 32-pixel cell of the tile or object sheet.
const s16 kPreviewSize = 32;
const PanelOffset kPreviewOffset = {244, 0};

// The palette picture lies on the tile and object sheets at (224, sheet height / 4): a border round an
// area of 8-pixel cells, 7 to a row and sheet height / 4 high, then a tab that points down at the
// preview. Standing on the panel's top edge by its area's height, its lower edge stays 7 pixels below
// that edge whatever the sheet.
const s16 kPaletteColumns = 7;
const s16 kPaletteCellSize = 8;
const s16 kPaletteBorder = 2;
const s16 kPaletteTab = 3;
const u16 kPaletteSheetX = 224;
const s16 kPaletteAreaWidth = kPaletteColumns * kPaletteCellSize;
const s16 kPaletteWidth = kPaletteAreaWidth + 2 * kPaletteBorder;

inline s16 PaletteAreaHeight(const SDL_Surface* sheet) {
    return sheet ? (s16)(sheet->h / 4) : 0;
}
inline s16 PaletteFrameHeight(s16 areaHeight) {
    return (s16)(areaHeight + 2 * kPaletteBorder + kPaletteTab);
}
inline PanelOffset PaletteOffset(s16 areaHeight) {
    return {197, (s16)-areaHeight};
}
