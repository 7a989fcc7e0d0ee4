#pragma once
#include "core/Sprite.h"
#include "level/Tile.h"

class CLevel;

// The kind of a level object as the level file and the editor know it.
enum ObjectType { OBJECT_NONE = 0, OBJECT_START = 1, OBJECT_GOAL = 2, OBJECT_SQUID = 3 };

// Base of every level object: velocities, gravity, friction, jumping, animation, tile collision.
class CPhySprite : public CSprite {
public:
    CPhySprite(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
               s16 column, s16 row, CLevel* level);
    ~CPhySprite() override {}
    void SetPosition(s16 newX, s16 newY) override;
    virtual void Update();
    virtual int Kill();

    void SetFrictionRate(u8 rate);
    void Animate(s16 row);
    void AddVelocityX(s8 delta);
    void AddVelocityY(s8 delta);
    void PhysicsStep();
    int JumpStep();
    int StartJump(s8 impulse);
    void CollideWithTiles();

    u8 alive;
    s16 health;
    u8 hostile;
    CLevel* level;
    s16 previousX;
    s16 previousY;
    s16 objectType;
    s8 vx;
    s8 vy;
    s8 maxSpeedX;
    s8 jumpImpulse;
    u8 maxFallSpeed;
    u8 inLevelCoordinates;
    u8 facingRight;
    u8 grounded;
    u8 frictionRate;
    u8 gravityRate;
    u16 frictionAccumulator;
    u16 gravityAccumulator;
    u8 frictionTick;
    u8 gravityTick;
    s16 screenWidth;
    s16 screenHeight;
    s16 boxTop;
    s16 boxLeft;
    s16 boxBottom;
    s16 boxRight;
    s16 animationDelay;
    s16 animationTick;
    s16 framesPerRow;
    u8 hitHorizontal;
    u8 hitVertical;
};
