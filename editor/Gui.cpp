#include "editor/Gui.h"
#include "core/Banks.h"
#include "editor/Cursor.h"
#include "level/Level.h"

CGui::CGui(CImageBank* imageBank, SDL_Surface* target, CLevel* level, CInput* input, CCursor* cursor,
           const char* levelFileName)
    : CSprite(NULL, target, 0, 0, 0, 0, 0, 0), input(input), level(level), cursor(cursor),
      levelFileName(levelFileName), message(""), messageTimer(0), imageBank(imageBank), selectedItem(1),
      zoomHighlight(NULL), modeHighlight(NULL), palette(NULL), topBar(NULL), preview(NULL), zoom(1), editMode(1),
      paletteHeight(0), zoomChanged(0), paletteOpen(0), startExists(0), buttonBReleased(0), buttonXReleased(0) {
    image = imageBank->guiImage;
    Init(0, 0, 0, 0, 0, 0);
    y = (s16)((target ? target->h : 0) - 32);
    x = 0;
    SDL_Surface* panelSheet = imageBank->guiImage;
    SDL_Surface* tileSheet = imageBank->tileImage;

    zoomHighlight = new CSprite(panelSheet, target, 12, 8, (s16)(x + 81), (s16)(y + 7 * zoom - 1), 0, 0);
    zoomHighlight->sourceX = 320;
    zoomHighlight->sourceY = 12;
    zoomHighlight->SetMagentaKey();

    modeHighlight = new CSprite(panelSheet, target, 22, 12, (s16)(x + 221), (s16)(y + 11 * editMode - 6), 0, 0);
    modeHighlight->sourceX = 320;
    modeHighlight->sourceY = 0;
    modeHighlight->SetMagentaKey();

    topBar = new CSprite(panelSheet, target, 320, 16, 0, 0, 0, 0);
    topBar->sourceX = 0;
    topBar->sourceY = 32;
    topBar->SetMagentaKey();

    preview = new CSprite(tileSheet, target, 32, 32, (s16)(x + 244), y, 0, 0);
    preview->SetMagentaKey();

    paletteHeight = tileSheet ? (s16)(tileSheet->h / 4) : 0;
    selectedItem = 1;
    palette = new CSprite(tileSheet, target, 60, (s16)(paletteHeight + 7), (s16)(x + 197), (s16)(y - paletteHeight),
                          0, 0);
    paletteOpen = 0;
    palette->hidden = 1;
    palette->sourceX = 224;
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
