#pragma once
#include <iosfwd>
#include <vector>
#include "core/Sprite.h"

class CImageBank;
class CSoundBank;
class CPhySprite;
class CTile;

// The largest level the reader keeps and the editor grows to.
const s16 kMaxColumns = 300;
const s16 kMaxRows = 100;

// The camera margins: the play camera scrolls once the player's centre comes this close to a screen
// edge, and the player holds itself inside them. The editor's level takes the same ones.
const s16 kCameraMarginX = 150;
const s16 kCameraMarginY = 100;

// The tile grid, the level objects, the start position, the parallax backdrops and the camera.
// The level's own x and y are the camera offset: where its top-left corner stands on the screen.
class CLevel : public CSprite {
public:
    CLevel(CImageBank* imageBank, CSoundBank* soundBank, SDL_Surface* target, s16 marginX, s16 marginY,
           u8 editorMode);
    ~CLevel() override;
    // Owns its tiles, objects, start position and backdrops.
    CLevel(const CLevel&) = delete;
    CLevel& operator=(const CLevel&) = delete;

    // Grid
    CTile* GetTile(s16 column, s16 row) const;
    CTile* GetTileAtPixel(s16 px, s16 py) const;
    void SetTile(s16 column, s16 row, CTile* tile);
    void RemoveTile(s16 column, s16 row);
    bool IsRowEmpty(s16 row) const;
    bool IsColumnEmpty(s16 column) const;
    void AddColumn();
    void AddRow();
    void RemoveLastColumn();
    void RemoveLastRow();
    void RecalculatePixelSize();

    // Objects
    void AddObject(CPhySprite* object);
    CPhySprite* FindObjectAt(s16 px, s16 py) const;
    s16 RemoveObjectAt(s16 px, s16 py);
    CPhySprite* FindObjectInRect(s16 left, s16 top, s16 right, s16 bottom) const;

    // Camera, object pass, drawing and zoom
    void Follow(s16 centreX, s16 centreY, s8 vx, s8 vy);
    void UpdateObjects(u8 run);
    virtual void Draw();
    using CSprite::Draw;
    void ApplyZoom();
    void EditorScroll(s16 dx, s16 dy);

    // Level files
    void Save(std::ostream& out);
    void Load(std::istream& in);
    void CreateEmpty(s16 newColumns, s16 newRows);

    void AssignCollisionTypes();

    std::vector<std::vector<CTile*> > tiles;
    std::vector<CPhySprite*> objects;
    CCoord* startPosition;
    CBackdrop* farBackdrop;
    CBackdrop* middleBackdrop;
    CBackdrop* nearBackdrop;
    s16 screenWidth;
    s16 screenHeight;
    s16 marginX;
    s16 marginY;
    u8 atHorizontalEdge;
    u8 atVerticalEdge;
    u8 editorMode;
    u8 levelComplete;
    u8 pendingZoom;
    CImageBank* imageBank;
    CSoundBank* soundBank;
    u8 cellSize;
    s16 columns;
    s16 rows;
    s16 pixelWidth;
    s16 pixelHeight;
    std::vector<CPhySprite*> visibleObjects;

private:
    void SetStartPosition(s16 sx, s16 sy);
    void ClearStartPosition();
    // Kills every object standing in the given cell column or row (-1 for "any").
    void KillObjectsInCells(s16 column, s16 row);
    void MakeObject(s16 type, s16 ox, s16 oy);
};

// Writes the level to the slot file at `path` without ever losing the file that was there: the level
// goes to a temporary file in the same folder, which is flushed to the disk and only then replaces the
// old one; the folder is flushed after that. False when any of it failed.
bool SaveLevelFile(CLevel* level, const char* path);
// The same, with the function that flushes a file or folder (fsync); tests pass one that fails.
bool SaveLevelFile(CLevel* level, const char* path, int (*sync)(int fd));
