/*
 * Holds a level's tile grid, objects, start position and three backdrops, and serves grid queries
 * and edits. Tiles are stored as tiles[column][row], while columns and rows hold the counts; the
 * grid can be empty while the counts keep their defaults of 100 by 10, which is why GetTile checks
 * both. The level owns its objects, and the edits kill them rather than erasing them; position
 * lookups search only the visible objects.
 */
#include "level/Level.h"
#include "core/Banks.h"
#include "level/PhySprite.h"
#include "level/Tile.h"

CLevel::CLevel(CImageBank* imageBank, CSoundBank* soundBank, SDL_Surface* target, s16 marginX, s16 marginY,
               u8 editorMode)
    : CSprite(NULL, target, 0, 0, 0, 0, 0, 0), startPosition(NULL), farBackdrop(NULL), middleBackdrop(NULL),
      nearBackdrop(NULL), screenWidth(target ? (s16)target->w : 0), screenHeight(target ? (s16)target->h : 0),
      marginX(marginX), marginY(marginY), atHorizontalEdge(0), atVerticalEdge(0), editorMode(editorMode),
      levelComplete(0), pendingZoom(0), imageBank(imageBank), soundBank(soundBank), cellSize(32), columns(100),
      rows(10), pixelWidth(0), pixelHeight(0) {
    image = imageBank->tileImage;
    Init(0, 0, 0, 0, 0, 0);
    farBackdrop = new CBackdrop(imageBank->farBackdropImage, target);
    middleBackdrop = new CBackdrop(imageBank->middleBackdropImage, target);
    middleBackdrop->SetMagentaKey();
    nearBackdrop = new CBackdrop(imageBank->nearBackdropImage, target);
    nearBackdrop->SetMagentaKey();
}

CLevel::~CLevel() {
    for (size_t c = tiles.size(); c-- > 0;)
        for (size_t r = tiles[c].size(); r-- > 0;)
            delete tiles[c][r];
    tiles.clear();
    // Objects are deleted here, while visibleObjects is only cleared and its entries are not
    // deleted.
    for (size_t i = objects.size(); i-- > 0;)
        delete objects[i];
    objects.clear();
    visibleObjects.clear();
    delete startPosition;
    delete farBackdrop;
    delete middleBackdrop;
    delete nearBackdrop;
}

CTile* CLevel::GetTile(s16 column, s16 row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return NULL;
    // The counts and the grid agree once it is built; before that the grid is empty.
    if ((size_t)column >= tiles.size() || (size_t)row >= tiles[column].size())
        return NULL;
    return tiles[column][row];
}

CTile* CLevel::GetTileAtPixel(s16 px, s16 py) const {
    if (py < 0)
        return NULL;
    // Pixel positions are taken relative to the level's position: px 100 with x at -60 gives
    // column 160 / 32 = 5.
    const s16 column = (s16)((px - x) / cellSize);
    const s16 row = (s16)((py - y) / cellSize);
    return GetTile(column, row);
}

void CLevel::SetTile(s16 column, s16 row, CTile* tile) {
    // There is no bounds check, and a tile already in the cell is overwritten without being
    // deleted.
    tiles[column][row] = tile;
}

void CLevel::RemoveTile(s16 column, s16 row) {
    delete tiles[column][row];
    tiles[column][row] = NULL;
}

bool CLevel::IsRowEmpty(s16 row) const {
    // Reads the grid directly, so the grid must be built and the row must lie inside it.
    for (s16 c = 0; c < columns; ++c)
        if (tiles[c][row])
            return false;
    return true;
}

bool CLevel::IsColumnEmpty(s16 column) const {
    for (s16 r = 0; r < rows; ++r)
        if (tiles[column][r])
            return false;
    return true;
}

void CLevel::AddColumn() {
    // Adds a new column of NULL cells, one per row; pixelWidth stays the same until
    // RecalculatePixelSize runs.
    tiles.push_back(std::vector<CTile*>(rows > 0 ? rows : 0, (CTile*)NULL));
    columns++;
}

void CLevel::AddRow() {
    for (auto& column : tiles)
        column.push_back(NULL);
    rows++;
}

void CLevel::KillObjectsInCells(s16 column, s16 row) {
    for (CPhySprite* object : objects) {
        if (!object || !object->alive)
            continue;
        // Object positions are level pixels, and a negative argument matches any value, so (4, -1)
        // kills every live object with x from 128 to 159.
        const s16 objectColumn = (s16)(object->x / cellSize);
        const s16 objectRow = (s16)(object->y / cellSize);
        if ((column >= 0 && objectColumn != column) || (row >= 0 && objectRow != row))
            continue;
        if (object->objectType == OBJECT_START)
            ClearStartPosition();
        object->Kill();
    }
}

// Every object in the dropped cells dies, not just one found on a cell corner: an object left
// beyond the grid (a start object above all) would make the saved level unplayable.
void CLevel::RemoveLastColumn() {
    if (columns <= 0)
        return;
    for (CTile* tile : tiles.back())
        delete tile;  // the editor drops only empty columns; this keeps any other caller leak-free
    tiles.pop_back();
    // Uses the old count, so it must come before the decrement; with 12 columns it kills the
    // objects in column 11.
    KillObjectsInCells((s16)(columns - 1), -1);
    columns--;
}

void CLevel::RemoveLastRow() {
    if (rows <= 0)
        return;
    for (auto& column : tiles) {
        delete column.back();
        column.pop_back();
    }
    KillObjectsInCells(-1, (s16)(rows - 1));
    rows--;
}

void CLevel::RecalculatePixelSize() {
    // For example, 100 columns of 32 pixels give 3200.
    pixelWidth = (s16)(columns * cellSize);
    pixelHeight = (s16)(rows * cellSize);
}

void CLevel::SetStartPosition(s16 sx, s16 sy) {
    delete startPosition;
    startPosition = new CCoord(sx, sy);
}

void CLevel::ClearStartPosition() {
    delete startPosition;
    startPosition = NULL;
}

void CLevel::AddObject(CPhySprite* object) {
    objects.push_back(object);
    // A later start object moves the start position to its own place.
    if (object->objectType == OBJECT_START)
        SetStartPosition(object->x, object->y);
}

CPhySprite* CLevel::FindObjectAt(s16 px, s16 py) const {
    for (CPhySprite* object : visibleObjects)
        if (object->x == px && object->y == py)
            return object;
    return NULL;
}

s16 CLevel::RemoveObjectAt(s16 px, s16 py) {
    CPhySprite* object = FindObjectAt(px, py);
    if (!object)
        return -1;
    const s16 type = object->objectType;
    // The object is killed but stays in the list, and the destructor still frees it. The method
    // returns the object's type, or -1 when nothing sits exactly at (px, py).
    object->Kill();
    if (type == OBJECT_START && startPosition)
        ClearStartPosition();
    return type;
}

CPhySprite* CLevel::FindObjectInRect(s16 left, s16 top, s16 right, s16 bottom) const {
    for (CPhySprite* o : visibleObjects) {
        // Tests inclusive overlap between the rectangle and each object's collision box; the first
        // match in visibleObjects wins.
        if (right >= (s16)(o->x + o->boxLeft) && left <= (s16)(o->x + o->boxRight) &&
            bottom >= (s16)(o->y + o->boxTop) && top <= (s16)(o->y + o->boxBottom))
            return o;
    }
    return NULL;
}
