#include "gameplay/SquidMonster.h"
#include "level/Level.h"

// The squid's tuning. Speeds are pixels per step; rates are hundredths of a speed unit per step.
static const u8 kGravityRate = 10;
static const u8 kMaxFallSpeed = 15;
static const u8 kFrictionRate = 10;          // on the ground it stands still in every tenth step
static const s8 kMaxSpeedX = 1;              // walking speed
static const s16 kHealth = 1;                // one bolt is enough
static const s16 kDamage = 3;                // health the player loses on contact
static const s16 kWalkAnimationDelay = 2;    // steps per animation frame
static const s16 kDyingAnimationDelay = 8;
static const s16 kBoxTop = 13;               // the collision box starts this far below the frame's top
static const s16 kBoxInset = 8;              // and leaves this much of the frame free left and right

CSquidMonster::CSquidMonster(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x,
                             s16 y, s16 column, s16 row, CLevel* level, Mix_Chunk* deathSound)
    : CPhySprite(image, target, frameWidth, frameHeight, x, y, column, row, level), deathSound(deathSound),
      dying(0), damage(kDamage) {
    hostile = 1;
    gravityRate = kGravityRate;
    animationDelay = kWalkAnimationDelay;
    boxTop = kBoxTop;
    boxLeft = kBoxInset;
    boxRight = (s16)(this->frameWidth - kBoxInset);
    maxFallSpeed = kMaxFallSpeed;
    frictionRate = kFrictionRate;
    facingRight = 0;
    health = kHealth;
    maxSpeedX = kMaxSpeedX;
    jumpImpulse = 0;
    boxBottom = this->frameHeight;
}

void CSquidMonster::Update() {
    if (!alive) {
        hidden = 1;
        return;
    }
    previousX = x;
    previousY = y;
    if (dying) {
        animationDelay = kDyingAnimationDelay;
        Animate(facingRight ? 3 : 2);
        if (frameColumn >= framesPerRow - 1)
            alive = 0;
    } else {
        AddVelocityX(facingRight ? 1 : -1);
        Animate(facingRight ? 1 : 0);
    }
    if (health <= 0)
        Kill();
    PhysicsStep();
    SetPosition((s16)(x + vx), (s16)(y + vy));
    CollideWithTiles();
    if (hitHorizontal)
        facingRight = facingRight ? 0 : 1;
    if (y > level->pixelHeight)
        alive = 0;
}

int CSquidMonster::Kill() {
    if (dying)
        return -1;
    Mix_PlayChannelTimed(-1, deathSound, 0, -1);
    dying = 1;
    animationTick = 0;
    frameColumn = 0;
    return 0;
}

s16 CSquidMonster::GetDamage() {
    return damage;
}
