/*
 * Scrolls the camera that the level's own x and y stand for, keeps the list of objects to update
 * and draw, draws the visible part of the level and rescales the grid when a zoom is pending.
 * Follow scrolls toward the player, clamps the offset to the level's edges and ends with
 * UpdateObjects, which deletes dead objects and fills visibleObjects. Draw shows only that list,
 * so it reflects the last Follow or EditorScroll.
 */
#include "level/Level.h"
#include "level/PhySprite.h"
#include "level/Tile.h"
#include "level/Zoom.h"

void CLevel::Follow(s16 centreX, s16 centreY, s8 vx, s8 vy) {
    const int mx = marginX, my = marginY, sw = screenWidth, sh = screenHeight;
    // Once the centre is inside a margin and heading outward, the level moves against the
    // velocity. The backdrops move a quarter, a half and all of that distance, but not while the
    // previous frame's clamp left the camera pinned at a horizontal edge.
    if ((centreX >= sw - mx && vx > 0) || (centreX <= mx && vx < 0)) {
        Move((s16)-vx, 0);
        if (!atHorizontalEdge) {
            farBackdrop->Move((s16)-(vx / 4), 0);
            middleBackdrop->Move((s16)-(vx / 2), 0);
            nearBackdrop->Move((s16)-vx, 0);
        }
    }
    if ((centreY >= sh - my && vy > 0) || (centreY <= my && vy < 0))
        Move(0, (s16)-vy);
    if (vx == 0) {
        int d = 0;
        // A player at rest outside a margin is pulled back in one step: marginX 150 and centreX
        // 100 give d 50, which moves the level 50 pixels right.
        if (centreX < mx)
            d = mx - centreX;
        else if (centreX > sw - mx)
            d = sw - mx - centreX;
        if (d != 0) {
            Move((s16)d, 0);
            if (!atHorizontalEdge) {
                farBackdrop->Move((s16)(d / 4), 0);
                middleBackdrop->Move((s16)(d / 2), 0);
                nearBackdrop->Move((s16)d, 0);
            }
        }
    }
    if (vy == 0) {
        if (centreY < my)
            Move(0, (s16)(my - centreY));
        else if (centreY > sh - my)
            Move(0, (s16)(sh - my - centreY));
    }
    atHorizontalEdge = 0;
    if (x <= sw - pixelWidth) {
        x = (s16)(sw - pixelWidth);
        atHorizontalEdge = 1;
    }
    // Zero is checked after the far edge, so a level narrower than the screen ends pinned at x 0.
    if (x >= 0) {
        x = 0;
        atHorizontalEdge = 1;
    }
    atVerticalEdge = 0;
    if (y <= sh - pixelHeight) {
        y = (s16)(sh - pixelHeight);
        atVerticalEdge = 1;
    }
    if (y >= 0) {
        y = 0;
        atVerticalEdge = 1;
    }
    UpdateObjects(editorMode ? 0 : 1);
}

void CLevel::UpdateObjects(u8 run) {
    visibleObjects.clear();
    // Dead and null entries are compacted out in the same walk; the order of the rest is kept.
    // The length is read anew each time, so an object appended during the walk is walked too.
    size_t kept = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        CPhySprite* object = objects[i];
        if (!object)
            continue;
        if (!object->alive) {
            delete object;
            continue;
        }
        if (run)
            object->Update();
        objects[kept++] = object;
        const int sx = x + object->x, sy = y + object->y;
        // Objects whose top-left corner lies on screen, or up to 31 pixels left of or above it,
        // count as visible.
        if (sx > -32 && sx < screenWidth && sy > -32 && sy < screenHeight)
            visibleObjects.push_back(object);
    }
    objects.resize(kept);
}

void CLevel::Draw() {
    farBackdrop->Draw(0, 0);
    middleBackdrop->Draw(0, 0);
    nearBackdrop->Draw(0, 0);
    const int size = cellSize;
    auto clampIndex = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    // With x at most 0, cellSize 32 and x -100 give a first column of 3. On a 640-pixel screen
    // endColumn is (640 + 100 + 31) / 32 = 24, so columns 3 to 23 are drawn.
    const int firstColumn = clampIndex(-(x / size), columns);
    const int firstRow = clampIndex(-(y / size), rows);
    // The last cells are those that begin before the screen's right and bottom edges.
    const int endColumn = clampIndex((screenWidth - x + size - 1) / size, columns);
    const int endRow = clampIndex((screenHeight - y + size - 1) / size, rows);
    for (int c = firstColumn; c < endColumn; ++c) {
        const std::vector<CTile*>& column = tiles[c];
        for (int r = firstRow; r < endRow && r < (int)column.size(); ++r)
            if (column[r])
                column[r]->Draw(x, y);
    }
    for (CPhySprite* object : visibleObjects)
        object->Draw(x, y);
}

void CLevel::ApplyZoom() {
    if (pendingZoom == 0)
        return;
    const ZoomStep& step = ZoomStepFor(pendingZoom);
    x = step.Rescale(x);
    y = step.Rescale(y);
    cellSize = step.cellSize;
    sourceX = step.tileSheetX;
    sourceY = 0;
    for (s16 c = 0; c < columns && (size_t)c < tiles.size(); ++c) {
        for (s16 r = 0; r < rows && (size_t)r < tiles[c].size(); ++r) {
            CTile* tile = tiles[c][r];
            if (!tile)
                continue;
            tile->sourceX = sourceX;
            tile->sourceY = sourceY;
            tile->SetFrameSize(cellSize, cellSize);
            tile->SetPosition((s16)(c * cellSize), (s16)(r * cellSize));
        }
    }
    for (CPhySprite* object : objects) {
        if (!object)
            continue;
        object->sourceX = sourceX;
        object->sourceY = sourceY;
        const s16 f = object->frameWidth > 0 ? object->frameWidth : 1;
        // The cell comes from the old frame width, so it is read before SetFrameSize changes it:
        // frameWidth 32 and x 96 give cell 3, which at cellSize 16 sits at x 48.
        object->SetPosition((s16)((object->x / f) * cellSize), (s16)((object->y / f) * cellSize));
        object->SetFrameSize(cellSize, cellSize);
    }
    pendingZoom = 0;
}

void CLevel::EditorScroll(s16 dx, s16 dy) {
    // Zooming first makes the move shift the rescaled offset.
    ApplyZoom();
    Move(dx, dy);
    UpdateObjects(editorMode ? 0 : 1);
}
