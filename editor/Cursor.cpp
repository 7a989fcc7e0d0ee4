#include "editor/Cursor.h"
#include "core/Input.h"
#include "editor/PanelLayout.h"
#include "level/Zoom.h"

// Asks for 32-pixel cells at the first update in normal mode. The panel's steps are 1 to 3, so this
// value never comes from a zoom step.
static const u8 kStartZoom = 32;

CCursor::CCursor(SDL_Surface* sheet, SDL_Surface* target, CInput* input)
    : CSprite(sheet, target, 0, 0, 0, 0, 0, 0), input(input), screenWidth(target ? (s16)target->w : 0),
      screenHeight(target ? (s16)target->h : 0), repeatCounter(0), pendingZoom(kStartZoom), scrollX(0), scrollY(0),
      paletteMode(0), paletteColumn(0), paletteRow(0), paletteAreaX(0), paletteAreaY(0), paletteAreaWidth(0),
      paletteAreaHeight(0), savedX(0), savedY(0), savedFrameSize(0), savedSourceX(0) {
    x = 0;
    y = 0;
    const s16 cell = kZoomSteps[0].cellSize;
    SetFrameSize(cell, cell);
}

void CCursor::Update() {
    scrollX = 0;
    scrollY = 0;
    if (repeatCounter <= 3 && (!input->Held(Button::buttonY) || repeatCounter == 0)) {
        repeatCounter++;
    } else {
        repeatCounter = 4;
        if (input->Held(Button::right)) {
            x = (s16)(x + frameWidth);
            repeatCounter = 0;
        }
        if (input->Held(Button::left)) {
            x = (s16)(x - frameWidth);
            repeatCounter = 0;
        }
        if (input->Held(Button::up)) {
            y = (s16)(y - frameHeight);
            repeatCounter = 0;
        }
        if (input->Held(Button::down)) {
            y = (s16)(y + frameHeight);
            repeatCounter = 0;
        }
    }

    if (paletteMode) {
        if (x >= paletteAreaX + paletteAreaWidth)
            x = paletteAreaX;
        if (x < paletteAreaX)
            x = (s16)(paletteAreaX + paletteAreaWidth - frameWidth);
        if (y >= paletteAreaY + paletteAreaHeight)
            y = paletteAreaY;
        if (y < paletteAreaY)
            y = (s16)(paletteAreaY + paletteAreaHeight - frameHeight);
        paletteColumn = (s16)((x - paletteAreaX) / frameWidth);
        paletteRow = (s16)((y - paletteAreaY) / frameHeight);
        return;
    }

    // The limits come from the whole cursor sheet, which keeps the cursor above the panel.
    if (x > screenWidth - imageWidth) {
        x = (s16)(x - frameWidth);
        scrollX = (s16)-frameWidth;
    }
    if (x < 0) {
        x = (s16)(x + frameWidth);
        scrollX = frameWidth;
    }
    if (y > screenHeight - imageHeight) {
        y = (s16)(y - frameHeight);
        scrollY = (s16)-frameHeight;
    }
    if (y < 0) {
        y = (s16)(y + frameHeight);
        scrollY = frameHeight;
    }

    if (pendingZoom != 0) {
        const ZoomStep& step = ZoomStepFor(pendingZoom);
        sourceX = step.cursorSheetX;
        sourceY = 0;
        SetFrameSize(step.cellSize, step.cellSize);
        x = step.Rescale(x);
        y = step.Rescale(y);
        // A scroll asked for in the old cell size is applied by the level after it has rescaled itself,
        // so it must be rescaled too, or the level would end up off the cell grid. The start value is no
        // step: the level does not rescale then, and the cells were 32 pixels already.
        if (pendingZoom != kStartZoom) {
            scrollX = step.Rescale(scrollX);
            scrollY = step.Rescale(scrollY);
        }
    }
    pendingZoom = 0;
}

void CCursor::EnterPalette(s16 areaX, s16 areaY, s16 areaWidth, s16 areaHeight) {
    savedSourceX = sourceX;
    savedX = x;
    savedY = y;
    savedFrameSize = (u8)frameWidth;
    // The palette's cells take the cursor's frame of their size.
    sourceX = ZoomStepOfCellSize(kPaletteCellSize).cursorSheetX;
    sourceY = 0;
    SetFrameSize(kPaletteCellSize, kPaletteCellSize);
    x = (s16)(areaX + paletteColumn * kPaletteCellSize);
    y = (s16)(areaY + paletteRow * kPaletteCellSize);
    paletteMode = 1;
    paletteAreaX = areaX;
    paletteAreaY = areaY;
    paletteAreaWidth = areaWidth;
    paletteAreaHeight = areaHeight;
}

void CCursor::LeavePalette() {
    x = savedX;
    y = savedY;
    SetFrameSize(savedFrameSize, savedFrameSize);
    paletteMode = 0;
    sourceY = 0;
    sourceX = savedSourceX;
}
