/*
 * Gives each level object its per-frame motion. Update saves the old position, lets PhysicsStep
 * apply friction and gravity to the velocity, moves by that velocity and pushes the sprite out of
 * tiles with CollideWithTiles. Its hits zero the velocity and set grounded for the next step.
 * Kill, and falling below the level, only clear alive; the level's object pass deletes such
 * objects.
 */
#include "level/PhySprite.h"
#include "level/Level.h"

// The box and framesPerRow read the frame size the base constructor stored; a zero frame width
// gives one frame per row.
CPhySprite::CPhySprite(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                       s16 column, s16 row, CLevel* level)
    : CSprite(image, target, frameWidth, frameHeight, x, y, column, row), alive(1), health(1), hostile(0),
      level(level), previousX(x), previousY(y), objectType(0), vx(0), vy(0), maxSpeedX(1), jumpImpulse(0),
      maxFallSpeed(15), inLevelCoordinates(1), facingRight(0), grounded(0), frictionRate(10), gravityRate(0),
      frictionAccumulator(0), gravityAccumulator(0), frictionTick(0), gravityTick(0),
      screenWidth(target ? (s16)target->w : 0), screenHeight(target ? (s16)target->h : 0), boxTop(0), boxLeft(0),
      boxBottom(this->frameHeight), boxRight(this->frameWidth), animationDelay(10), animationTick(0),
      framesPerRow(this->frameWidth > 0 ? (s16)(imageWidth / this->frameWidth) : 1), hitHorizontal(0),
      hitVertical(0) {}

void CPhySprite::SetPosition(s16 newX, s16 newY) {
    x = newX;
    y = newY;
}

void CPhySprite::SetFrictionRate(u8 rate) {
    if (rate != 0)
        frictionRate = rate;
}

void CPhySprite::Animate(s16 row) {
    frameRow = row;
    // With animationDelay 10, the frame column advances on every tenth call and wraps to 0 at
    // framesPerRow.
    animationTick++;
    if (animationTick >= animationDelay) {
        frameColumn++;
        if (frameColumn >= framesPerRow)
            frameColumn = 0;
        animationTick = 0;
    }
}

void CPhySprite::AddVelocityX(s8 delta) {
    vx = (s8)(vx + delta);
    if (vx > maxSpeedX)
        vx = maxSpeedX;
    if (vx < -maxSpeedX)
        vx = (s8)-maxSpeedX;
}

void CPhySprite::AddVelocityY(s8 delta) {
    vy = (s8)(vy + delta);
}

void CPhySprite::PhysicsStep() {
    frictionTick = 0;
    // Rates are hundredths of a unit per step. A frictionRate of 10 slows a grounded sprite by 1
    // every tenth step, and a gravityRate of 50 adds 1 to vy every second step.
    if (grounded)
        frictionAccumulator = (u16)(frictionAccumulator + frictionRate);
    gravityAccumulator = (u16)(gravityAccumulator + gravityRate);
    if ((s16)frictionAccumulator > 99) {
        frictionAccumulator = (u16)(frictionAccumulator - 100);
        frictionTick = 1;
    }
    gravityTick = 0;
    if ((s16)gravityAccumulator > 99) {
        gravityAccumulator = (u16)(gravityAccumulator - 100);
        gravityTick = 1;
    }
    if (vx > 0)
        AddVelocityX((s8)-frictionTick);
    if (vx < 0)
        AddVelocityX((s8)frictionTick);
    if (vy < (int)maxFallSpeed)
        AddVelocityY((s8)gravityTick);
    // Read unsigned, any upward velocity also exceeds 5, so grounded clears while rising or while
    // falling faster than 5.
    if ((u8)vy > 5)
        grounded = 0;
}

int CPhySprite::JumpStep() {
    // An impulse of 3 pushes vy by -3, -2 and -1 over three calls; a negative impulse is dropped.
    if (jumpImpulse > 0) {
        AddVelocityY((s8)-jumpImpulse);
        jumpImpulse--;
        return 1;
    }
    jumpImpulse = 0;
    return 0;
}

int CPhySprite::StartJump(s8 impulse) {
    jumpImpulse = impulse;
    return JumpStep();
}

void CPhySprite::CollideWithTiles() {
    const s16 W = frameWidth <= 1 ? 2 : frameWidth;
    const s16 H = frameHeight <= 1 ? 2 : frameHeight;
    const s16 hw = (s16)(W / 2), hh = (s16)(H / 2);
    hitHorizontal = 0;
    hitVertical = 0;
    const s16 probes[4][4] = {
        {hw, boxTop, hw, 0},          // top
        {boxRight, hh, W, hh},        // right
        {hw, boxBottom, hw, H},       // bottom
        {boxLeft, hh, 0, hh},         // left
    };
    for (int side = 0; side < 4; ++side) {
        const s16 px = probes[side][0], py = probes[side][1], qx = probes[side][2], qy = probes[side][3];
        CTile* tile;
        s16 offsetX = 0, offsetY = 0;
        if (inLevelCoordinates) {
            // In level coordinates the cell is the probe point divided by 32 pixels, whatever the
            // level's cell size. Otherwise the position is on screen, so the camera offset is
            // taken off for the tile's test and added back to its result.
            tile = level->GetTile((s16)((s16)(x + px) / 32), (s16)((s16)(y + py) / 32));
        } else {
            tile = level->GetTileAtPixel((s16)(x + px), (s16)(y + py));
            offsetX = level->x;
            offsetY = level->y;
        }
        if (!tile)
            continue;
        if (!tile->Collide((ProbeSide)side, (s16)(x + px - offsetX), (s16)(y + py - offsetY),
                           (s16)(x + qx - offsetX), (s16)(y + qy - offsetY)))
            continue;
        // Converting the tile's resolved point back through the probe offset gives the sprite
        // position. An axis counts as hit only where that differs from the current one, and later
        // probes start from the corrected position.
        const s16 newX = (s16)(tile->GetResolvedX() - px + offsetX);
        const s16 newY = (s16)(tile->GetResolvedY() - py + offsetY);
        if (newX != x) {
            hitHorizontal = 1;
            vx = 0;
            x = newX;
        }
        // Being pushed upward sets grounded.
        if (y > newY)
            grounded = 1;
        if (newY != y) {
            y = newY;
            vy = 0;
            hitVertical = 1;
        }
    }
}

void CPhySprite::Update() {
    previousX = x;
    previousY = y;
    PhysicsStep();
    SetPosition((s16)(x + vx), (s16)(y + vy));
    CollideWithTiles();
    if (y > level->pixelHeight)
        alive = 0;
}

int CPhySprite::Kill() {
    alive = 0;
    return 0;
}
