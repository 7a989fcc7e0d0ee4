#include "gameplay/LaserBullet.h"
#include "gameplay/SquidMonster.h"
#include "level/Level.h"

// The bolt's tuning. It starts with the player's speed and gains one pixel per step up to its top speed.
static const s8 kMaxSpeedX = 4;
static const s16 kLifetime = 100;  // steps before it dies of age
static const s16 kDamage = 2;      // health taken from a squid it hits

CLaserBullet::CLaserBullet(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                           s16 column, s16 row, CLevel* level, u8 facingRight)
    : CPhySprite(image, target, frameWidth, frameHeight, x, y, column, row, level), lifetime(kLifetime) {
    maxSpeedX = kMaxSpeedX;
    jumpImpulse = 0;
    this->facingRight = facingRight;
    gravityRate = 0;
    frictionRate = 0;
    maxFallSpeed = 0;
}

void CLaserBullet::Update() {
    if (!alive) {
        hidden = 1;
        return;
    }
    previousX = x;
    previousY = y;
    if (facingRight) {
        AddVelocityX(1);
        frameRow = 0;
    } else {
        AddVelocityX(-1);
        frameRow = 1;
    }
    SetPosition((s16)(x + vx), y);
    CollideWithTiles();
    CPhySprite* object =
        level->FindObjectInRect(x, y, (s16)(x + frameWidth), (s16)(y + frameHeight));
    if (object && object->hostile) {
        CSquidMonster* squid = dynamic_cast<CSquidMonster*>(object);
        if (squid && !squid->dying) {
            squid->health = (s16)(squid->health - kDamage);
            hidden = 1;
            Kill();
        }
    }
    if (hitHorizontal || hitVertical) {
        hidden = 1;
        Kill();
        return;
    }
    lifetime--;
    if (lifetime <= 0) {
        hidden = 1;
        Kill();
    }
}
