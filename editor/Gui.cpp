/*
 * Builds and draws the editor's bottom panel: the panel sheet is blitted at the screen's bottom
 * edge, with highlight, top-bar, preview and palette sprites placed from the shared layout
 * offsets. The constructor reads the level's start position, so the level must be filled first.
 * Draw stacks the pieces over the panel in a fixed order, palette last.
 */
#include "editor/Gui.h"
#include "core/Banks.h"
#include "editor/Cursor.h"
#include "editor/PanelLayout.h"
#include "level/Level.h"

// A keyed piece cut from the panel's own sheet.
static CSprite* NewPanelPiece(SDL_Surface* sheet, SDL_Surface* target, const PanelCut& cut, s16 px, s16 py) {
    CSprite* piece = new CSprite(sheet, target, cut.width, cut.height, px, py, 0, 0);
    piece->sourceX = cut.sheetX;
    piece->sourceY = cut.sheetY;
    piece->SetMagentaKey();
    return piece;
}

CGui::CGui(CImageBank* imageBank, SDL_Surface* target, CLevel* level, CInput* input, CCursor* cursor,
           const char* levelFileName)
    : CSprite(NULL, target, 0, 0, 0, 0, 0, 0), input(input), level(level), cursor(cursor),
      levelFileName(levelFileName), message(""), messageTimer(0), imageBank(imageBank), selectedItem(1),
      zoomHighlight(NULL), modeHighlight(NULL), palette(NULL), topBar(NULL), preview(NULL), zoom(1), editMode(1),
      paletteHeight(0), zoomChanged(0), paletteOpen(0), startExists(0), buttonBReleased(0), buttonXReleased(0) {
    image = imageBank->guiImage;
    Init(0, 0, 0, 0, 0, 0);
    // The panel takes the last kPanelHeight rows; for example, a 240-high screen puts it at y 208.
    y = (s16)((target ? target->h : 0) - kPanelHeight);
    x = 0;
    SDL_Surface* panelSheet = imageBank->guiImage;
    SDL_Surface* tileSheet = imageBank->tileImage;

    const PanelOffset zoomAt = ZoomHighlightOffset(zoom);
    // At zoom 1 the highlight sits at (81, 6) from the panel's corner.
    zoomHighlight = NewPanelPiece(panelSheet, target, kZoomHighlightCut, (s16)(x + zoomAt.x), (s16)(y + zoomAt.y));
    const PanelOffset modeAt = ModeHighlightOffset(editMode);
    modeHighlight = NewPanelPiece(panelSheet, target, kModeHighlightCut, (s16)(x + modeAt.x), (s16)(y + modeAt.y));
    topBar = NewPanelPiece(panelSheet, target, kTopBarCut, 0, 0);

    preview = new CSprite(tileSheet, target, kPreviewSize, kPreviewSize, (s16)(x + kPreviewOffset.x),
                          (s16)(y + kPreviewOffset.y), 0, 0);
    preview->SetMagentaKey();

    // The palette is sized from the tile sheet. A 256-high sheet gives an area 64 high and a frame
    // 64 + 4 + 3 = 71 high, placed 64 above the panel's top so that it ends 7 below it.
    paletteHeight = PaletteAreaHeight(tileSheet);
    selectedItem = 1;
    const PanelOffset paletteAt = PaletteOffset(paletteHeight);
    palette = new CSprite(tileSheet, target, kPaletteWidth, PaletteFrameHeight(paletteHeight), (s16)(x + paletteAt.x),
                          (s16)(y + paletteAt.y), 0, 0);
    paletteOpen = 0;
    // The palette starts hidden, and its frame is read at sheet x 224 and y one quarter of the
    // sheet's height.
    palette->hidden = 1;
    palette->sourceX = kPaletteSheetX;
    palette->sourceY = (u16)paletteHeight;
    palette->SetMagentaKey();

    startExists = level->startPosition ? 1 : 0;
}

CGui::~CGui() {
    delete zoomHighlight;
    delete modeHighlight;
    delete topBar;
    delete palette;
    delete preview;
}

void CGui::Draw() {
    Blit(0, 0);
    zoomHighlight->Draw(0, 0);
    modeHighlight->Draw(0, 0);
    topBar->Draw(0, 0);
    preview->Draw(0, 0);
    palette->Draw(0, 0);
}
