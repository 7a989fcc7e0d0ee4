#pragma once
#include "core/Types.h"

// The editor's zoom steps. The tile, object icon and cursor sheets hold their pictures at the three
// cell sizes side by side, each size from its own sheet x, so a picture keeps its frame column and row
// at every step. The factor takes a position from the previous step's cells to this step's; it holds
// because the panel only ever steps 1 -> 2 -> 3 -> 1.
struct ZoomStep {
    u8 cellSize;
    u16 tileSheetX;    // tile sheet and object icon sheet
    u16 cursorSheetX;  // cursor sheet
    s16 multiply;
    s16 divide;

    // Truncates toward zero, like every division of a position.
    s16 Rescale(s16 v) const { return (s16)(v * multiply / divide); }
};

inline constexpr int kZoomStepCount = 3;
inline constexpr ZoomStep kZoomSteps[kZoomStepCount] = {
    {32, 0, 0, 8, 1},
    {8, 224, 32, 1, 4},
    {4, 280, 40, 1, 2},
};

// Steps 2 and 3 by their number; every other value asks for step 1.
inline const ZoomStep& ZoomStepFor(u8 zoom) {
    return kZoomSteps[zoom == 2 || zoom == 3 ? zoom - 1 : 0];
}

// The step whose cells have this size; any other size counts as step 1.
inline const ZoomStep& ZoomStepOfCellSize(s16 cellSize) {
    for (const ZoomStep& step : kZoomSteps)
        if (step.cellSize == cellSize)
            return step;
    return kZoomSteps[0];
}
