#pragma once
#include <SDL.h>

class CImageBank;

// Stand-ins for the sheets of play and of the level objects, at the game's sizes and in the screen's
// pixel format: a green tile sheet, a black far layer, and all-magenta middle and near layers that leave
// what is behind them visible. The bank frees them. Shared by the tests and the level fuzzer.
void FillStandInPlaySheets(CImageBank& images, const SDL_PixelFormat* format);

// The editor's sheets at their real sizes, in the same way.
void FillStandInEditorSheets(CImageBank& images, const SDL_PixelFormat* format);
