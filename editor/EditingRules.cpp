/*
 * Applies the editor panel's rules each step: messages, saving, switching between tiles and
 * objects, the palette, placing and erasing, and zoom. Update first clears or counts down the
 * timed message, then handles saving, the mode switch and the palette toggle. While the palette is
 * open, the cursor's cell picks the item and nothing else happens that step. Otherwise
 * PlaceAndErase maps the cursor to a level cell and applies the placing rules. After that, R
 * cycles the zoom, which reaches the cursor and the level through their pendingZoom fields.
 */
#include "core/Banks.h"
#include "core/Input.h"
#include "editor/Cursor.h"
#include "editor/Gui.h"
#include "editor/PanelLayout.h"
#include "level/Level.h"
#include "level/PhySprite.h"
#include "level/Tile.h"
#include "level/Zoom.h"

const char* const kMessageSaved = "Level saved!";
const char* const kMessageSaveFailed = "Error! Could not save level.";
const char* const kMessageNoStart = "Error! You must create a start object.";
const char* const kMessageOneStart = "You can only have one start position.";
const char* const kMessageObjectOnTile = "Can't place object on a tile.";
const char* const kMessageObjectOutside = "Object must be placed inside map borders.";
const char* const kMessageTileOnObject = "Can't place tile on an object.";
const char* const kMessageNoRoom = "Can't create new row/column for tile here.";

static const s16 kTimedMessageSteps = 100;

// A hint only shows while no timed message is running, so the cursor's hints never overwrite a
// save result.
void CGui::SetHint(const char* text) {
    if (messageTimer == 0)
        message = text;
}

void CGui::SaveLevel() {
    // A level without a start object is refused with a timed error.
    if (!startExists) {
        message = kMessageNoStart;
        messageTimer = kTimedMessageSteps;
        return;
    }
    // Collision types are assigned just before the level is written.
    level->AssignCollisionTypes();
    message = SaveLevelFile(level, levelFileName) ? kMessageSaved : kMessageSaveFailed;
    messageTimer = kTimedMessageSteps;
}

void CGui::SwitchMode() {
    // Mode 1 is tiles and mode 2 is objects. Any value other than 2 switches to objects.
    const u8 newMode = editMode == 2 ? 1 : 2;
    SDL_Surface* sheet = newMode == 1 ? imageBank->tileImage : imageBank->objectIconImage;
    cursor->paletteColumn = 0;
    cursor->paletteRow = 0;
    // The selection resets to item 1, which matches palette cell (0, 0).
    selectedItem = 1;
    preview->frameColumn = 0;
    preview->frameRow = 0;
    editMode = newMode;
    paletteHeight = PaletteAreaHeight(sheet);
    palette->SetImage(sheet);
    preview->SetImage(sheet);
    palette->sourceX = kPaletteSheetX;
    palette->sourceY = (u16)paletteHeight;
    palette->SetFrameSize(kPaletteWidth, PaletteFrameHeight(paletteHeight));
    const PanelOffset paletteAt = PaletteOffset(paletteHeight);
    palette->CCoord::SetPosition((s16)(x + paletteAt.x), (s16)(y + paletteAt.y));
    palette->SetMagentaKey();
    preview->SetMagentaKey();
    const PanelOffset modeAt = ModeHighlightOffset(editMode);
    modeHighlight->CCoord::SetPosition((s16)(x + modeAt.x), (s16)(y + modeAt.y));
}

void CGui::ClosePalette() {
    paletteOpen = 0;
    palette->hidden = 1;
    cursor->LeavePalette();
}

void CGui::Update() {
    // A timer at or below zero clears the message, so a timed message lasts 100 steps.
    if (messageTimer <= 0) {
        message = "";
        messageTimer = 0;
    } else {
        messageTimer--;
    }
    zoomChanged = 0;
    cursor->frameColumn = 0;
    cursor->frameRow = 0;
    // These flags record that the button has been up at least once, and placing and erasing need
    // them set.
    if (!input->Held(Button::buttonB))
        buttonBReleased = 1;
    if (!input->Held(Button::buttonX))
        buttonXReleased = 1;

    if (input->Pressed(Button::select))
        SaveLevel();
    if (input->Pressed(Button::buttonA))
        SwitchMode();

    bool paletteJustClosed = false;
    if (input->Pressed(Button::buttonL)) {
        if (paletteOpen) {
            ClosePalette();
            paletteJustClosed = true;
        } else {
            paletteOpen = 1;
            palette->hidden = 0;
            cursor->EnterPalette((s16)(palette->x + kPaletteBorder), (s16)(palette->y + kPaletteBorder),
                                 kPaletteAreaWidth, paletteHeight);
        }
    }
    // On the step that closes the palette the palette is not read, so PlaceAndErase uses the
    // cursor's restored position at once.
    if (paletteOpen && !paletteJustClosed) {
        // Items count from 1 along rows: column c in row r is item c + kPaletteColumns * r + 1.
        selectedItem = (s16)(cursor->paletteColumn + kPaletteColumns * cursor->paletteRow + 1);
        preview->frameColumn = cursor->paletteColumn;
        preview->frameRow = cursor->paletteRow;
        if (buttonBReleased && input->Pressed(Button::buttonB))
            ClosePalette();
        return;
    }

    PlaceAndErase();

    if (input->Pressed(Button::buttonR)) {
        // Zoom steps cycle from 1 up to kZoomStepCount, then back to 1.
        zoom = zoom >= kZoomStepCount ? 1 : (u8)(zoom + 1);
        zoomChanged = 1;
        const PanelOffset zoomAt = ZoomHighlightOffset(zoom);
        zoomHighlight->CCoord::SetPosition((s16)(x + zoomAt.x), (s16)(y + zoomAt.y));
    }
    if (zoomChanged) {
        cursor->pendingZoom = zoom;
        level->pendingZoom = zoom;
        CBackdrop* grid = level->nearBackdrop;
        // Zoom 3 hides the grid; zoom 2 shows its second frame and zoom 1 its first.
        if (zoom == 3) {
            grid->hidden = 1;
        } else {
            grid->hidden = 0;
            grid->frameColumn = zoom == 2 ? 1 : 0;
            grid->frameRow = 0;
        }
    }
}

void CGui::PlaceAndErase() {
    // A zero frame size counts as 1 so the division stays defined.
    const s16 size = cursor->frameWidth > 0 ? cursor->frameWidth : 1;
    const s16 column = (s16)((cursor->x - level->x) / size);
    const s16 row = (s16)((cursor->y - level->y) / (cursor->frameHeight > 0 ? cursor->frameHeight : 1));
    // There are three cases: outside the maximum grid, inside the current grid, or beyond it but
    // within the maximum, where painting a tile grows the grid.
    const bool outside = column < 0 || row < 0 || column >= kMaxColumns || row >= kMaxRows;
    const bool inside = !outside && column < level->columns && row < level->rows;
    const bool beyond = !outside && !inside;
    CTile* tile = inside ? level->GetTile(column, row) : NULL;
    // Cell origins in level space: column 3 at size 16 is x 48.
    const s16 px = (s16)(column * size), py = (s16)(row * size);
    const bool objectMode = editMode == 2;

    // Objects need an empty cell inside the grid, tiles may not cover an object, and a second
    // start object is refused.
    bool blocked;
    if (outside)
        blocked = true;
    else if (objectMode && tile)
        blocked = true;
    else if (objectMode && beyond)
        blocked = true;
    else if (!objectMode && level->FindObjectAt(px, py))
        blocked = true;
    else
        blocked = objectMode && selectedItem == 1 && startExists;

    // The sheet column for the current cell size, so new tiles and objects draw the frame that
    // matches the zoom.
    const u16 sheetX = ZoomStepOfCellSize(size).tileSheetX;
    if (blocked) {
        cursor->frameColumn = 0;
        // Row 1 of the cursor sheet is the blocked look.
        cursor->frameRow = 1;
        if (objectMode) {
            if (inside)
                SetHint(selectedItem == 1 && startExists ? kMessageOneStart : kMessageObjectOnTile);
            else
                SetHint(kMessageObjectOutside);
        } else {
            SetHint(outside ? kMessageNoRoom : kMessageTileOnObject);
        }
    } else if (objectMode) {
        // Objects go down once per press. Tiles below use Held, so holding B while moving paints a
        // line.
        if (buttonBReleased && input->Pressed(Button::buttonB)) {
            CPhySprite* object = new CPhySprite(imageBank->objectIconImage, target, size, size, px, py,
                                                cursor->paletteColumn, cursor->paletteRow, level);
            object->objectType = selectedItem;
            object->sourceX = sheetX;
            object->sourceY = 0;
            object->SetMagentaKey();
            level->AddObject(object);
            if (selectedItem == OBJECT_START)
                startExists = 1;
        }
    } else if (buttonBReleased && input->Held(Button::buttonB)) {
        // Grows the grid until the cell lies inside it.
        while (level->columns <= column)
            level->AddColumn();
        while (level->rows <= row)
            level->AddRow();
        tile = level->GetTile(column, row);
        // An existing tile is repainted rather than replaced.
        if (tile) {
            tile->SetTileNumber(selectedItem);
            tile->SetCollisionType(1);
        } else {
            tile = new CTile(imageBank->tileImage, target, size, size, px, py, selectedItem, 1);
            tile->SetMagentaKey();
            level->SetTile(column, row, tile);
            tile->sourceX = sheetX;
            tile->sourceY = 0;
        }
        tile->hidden = 0;
    }

    // Erasing needs the cell to have been inside the grid before this update painted.
    if (buttonXReleased && input->Held(Button::buttonX) && inside) {
        if (level->GetTile(column, row)) {
            level->RemoveTile(column, row);
            // Drops trailing columns and rows that became empty, but always keeps column 0 and row
            // 0.
            for (s16 i = (s16)(level->columns - 1); i >= 1 && level->IsColumnEmpty(i); --i)
                level->RemoveLastColumn();
            for (s16 i = (s16)(level->rows - 1); i >= 1 && level->IsRowEmpty(i); --i)
                level->RemoveLastRow();
        }
        // Erasing also removes an object in the cell. The start flag clears if that object was the
        // start or the level has no start left.
        if (level->RemoveObjectAt(px, py) == OBJECT_START || !level->startPosition)
            startExists = 0;
    }
}
