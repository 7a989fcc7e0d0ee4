#pragma once
#include "core/Sprite.h"

class CInput;
class CLevel;
class CCursor;
class CImageBank;

// The editor's panel along the bottom of the screen, its child sprites and the editor's working state.
class CGui : public CSprite {
public:
    CGui(CImageBank* imageBank, SDL_Surface* target, CLevel* level, CInput* input, CCursor* cursor,
         const char* levelFileName);
    ~CGui() override;
    // Owns its child sprites.
    CGui(const CGui&) = delete;
    CGui& operator=(const CGui&) = delete;
    void Update();
    virtual void Draw();
    using CSprite::Draw;

    CInput* input;
    CLevel* level;
    CCursor* cursor;
    const char* levelFileName;
    const char* message;
    s16 messageTimer;
    CImageBank* imageBank;
    s16 selectedItem;
    CSprite* zoomHighlight;
    CSprite* modeHighlight;
    CSprite* palette;
    CSprite* topBar;
    CSprite* preview;
    u8 zoom;
    u8 editMode;
    s16 paletteHeight;
    u8 zoomChanged;
    u8 paletteOpen;
    u8 startExists;
    // B and X act only after each has been seen up once in the editor: the menu hands over on a press
    // of B, which is usually still held when the editor's first step runs.
    u8 buttonBReleased;
    u8 buttonXReleased;

private:
    void SaveLevel();
    void SwitchMode();
    void ClosePalette();
    void PlaceAndErase();
    void SetHint(const char* text);
};

// The editor's messages.
extern const char* const kMessageSaved;
extern const char* const kMessageSaveFailed;
extern const char* const kMessageNoStart;
extern const char* const kMessageOneStart;
extern const char* const kMessageObjectOnTile;
extern const char* const kMessageObjectOutside;
extern const char* const kMessageTileOnObject;
extern const char* const kMessageNoRoom;
