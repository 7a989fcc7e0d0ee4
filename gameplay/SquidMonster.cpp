#include "gameplay/SquidMonster.h"
#include "level/Level.h"

CSquidMonster::CSquidMonster(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x,
                             s16 y, s16 column, s16 row, CLevel* level, Mix_Chunk* deathSound)
    : CPhySprite(image, target, frameWidth, frameHeight, x, y, column, row, level), deathSound(deathSound),
      dying(0), damage(3) {
    hostile = 1;
    gravityRate = 10;
    animationDelay = 2;
    boxTop = 13;
    boxLeft = 8;
    boxRight = (s16)(this->frameWidth - 8);
    maxFallSpeed = 15;
    frictionRate = 10;
    facingRight = 0;
    health = 1;
    maxSpeedX = 1;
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
        animationDelay = 8;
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
