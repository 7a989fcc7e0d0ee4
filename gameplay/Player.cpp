/*
 * Steers the player figure. On each step it reads the direction, jump and fire buttons, picks an
 * animation row, runs the physics, moves with clamping to the screen margins, collides with tiles
 * and then checks the object under its box. The player keeps screen coordinates, so every exchange
 * with the level subtracts the level's position. Running out of health or dropping below the level
 * resets health and places the camera and the player back at the spawn point.
 */
#include "gameplay/Player.h"
#include <SDL_mixer.h>
#include "core/Banks.h"
#include "core/Input.h"
#include "gameplay/GoalObject.h"
#include "gameplay/LaserBullet.h"
#include "gameplay/SquidMonster.h"
#include "level/Level.h"

// The player's tuning. Speeds are pixels per step; rates are hundredths of a speed unit per step.
static const u8 kGravityRate = 30;
static const u8 kMaxFallSpeed = 10;
static const u8 kFrictionRate = 15;         // on the ground only
static const s8 kMaxSpeedX = 2;             // walking speed
static const s8 kJumpImpulse = 3;           // taken off vy over three steps: 3, 2, 1
static const s16 kAnimationDelay = 3;       // steps per animation frame
static const s16 kBoxInset = 9;             // the collision box leaves this much of the frame free left and right
static const s16 kFullHealth = 10;          // at the start and after every respawn
static const s16 kInvulnerableSteps = 100;  // after a hit, blinking
// The gun: where a bolt's top-left corner starts, from the player's top-left corner.
static const s16 kGunRightX = 27;
static const s16 kGunLeftX = 0;
static const s16 kGunY = 15;
static const s16 kBoltWidth = 8;
static const s16 kBoltHeight = 4;

CPlayer::CPlayer(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                 s16 column, s16 row, CLevel* level, CInput* input, CImageBank* imageBank, CSoundBank* soundBank,
                 s16 marginX, s16 marginY)
    : CPhySprite(image, target, frameWidth, frameHeight, x, y, column, row, level), soundBank(soundBank),
      input(input), spawnX(x), spawnY(y), marginX(marginX), marginY(marginY), imageBank(imageBank),
      invulnerableTicks(0) {
    gravityRate = kGravityRate;
    maxSpeedX = kMaxSpeedX;
    animationDelay = kAnimationDelay;
    boxLeft = kBoxInset;
    boxRight = (s16)(this->frameWidth - kBoxInset);
    frictionRate = kFrictionRate;
    inLevelCoordinates = 0;
    health = kFullHealth;
    maxFallSpeed = kMaxFallSpeed;
    boxTop = 0;
    boxBottom = this->frameHeight;
    jumpImpulse = 0;
    frictionAccumulator = gravityAccumulator = 0;
    frictionTick = gravityTick = 0;
}

void CPlayer::SetPosition(s16 a, s16 b) {
    x = a;
    y = b;
    // Unless the camera is at the level's end, the frame's centre is held a margin away from the
    // screen's sides so the level scrolls instead. For example, with a margin of 100 and a 32-wide
    // frame, x stays between 84 and 204 on a 320-wide screen.
    if (!level->atHorizontalEdge) {
        const int hw = frameWidth / 2;
        if (a >= screenWidth - marginX - hw)
            x = (s16)(screenWidth - marginX - hw);
        if (a <= marginX - hw)
            x = (s16)(marginX - hw);
    }
    if (level->atVerticalEdge)
        return;
    const int hh = frameHeight / 2;
    if (b >= screenHeight - marginY - hh)
        y = (s16)(screenHeight - marginY - hh);
    if (b <= marginY - hh)
        y = (s16)(marginY - hh);
}

void CPlayer::PlaceAtSpawn() {
    // Centres the spawn point, then clamps it. The first test keeps the level's far end on screen
    // and the second keeps its near end at 0 or less, so a level smaller than the screen sits at
    // 0. For example, with screen 320, level 3200, spawn 1000 and frame 32: 160 - 1016 = -856, and
    // the player lands at 1000 - 856 = 144.
    auto place = [](int screenSize, int levelSize, int spawn, int frame) {
        int offset = screenSize / 2 - (spawn + frame / 2);
        if (offset <= screenSize - levelSize)
            offset = screenSize - levelSize;
        if (offset >= 0)
            offset = 0;
        return (s16)offset;
    };
    level->CCoord::SetPosition(place(screenWidth, level->pixelWidth, spawnX, frameWidth),
                               place(screenHeight, level->pixelHeight, spawnY, frameHeight));
    x = (s16)(spawnX + level->x);
    y = (s16)(spawnY + level->y);
}

void CPlayer::Update() {
    previousX = x;
    previousY = y;
    if (input->Held(Button::right) && !input->Held(Button::upRight) && !input->Held(Button::downRight)) {
        AddVelocityX(1);
        facingRight = 1;
    }
    if (input->Held(Button::left) && !input->Held(Button::upLeft) && !input->Held(Button::downLeft)) {
        AddVelocityX(-1);
        facingRight = 0;
    }
    // JumpStep is the first operand, so it runs on every step; a new jump starts only when it
    // returns 0, B was just pressed and the player is grounded.
    if (JumpStep() == 0 && input->Pressed(Button::buttonB) && grounded)
        StartJump(kJumpImpulse);
    if (input->Pressed(Button::buttonL)) {
        // Bolts are level objects, so the gun's screen position is converted to level coordinates.
        // For example, facing right at x 144 with the level at -856 gives 1000 + 27 = 1027.
        const s16 bx = (s16)(x - level->x + (facingRight ? kGunRightX : kGunLeftX));
        const s16 by = (s16)(y - level->y + kGunY);
        CLaserBullet* bolt =
            new CLaserBullet(imageBank->laserImage, target, kBoltWidth, kBoltHeight, bx, by, 0, 0, level, facingRight);
        bolt->SetMagentaKey();
        bolt->vx = vx;
        bolt->vy = 0;
        level->AddObject(bolt);
        Mix_PlayChannelTimed(-1, soundBank->laserSound, 0, -1);
    }
    s16 row;
    if (grounded)
        row = vx != 0 ? (facingRight ? 0 : 1) : (facingRight ? 2 : 3);
    else
        row = facingRight ? 4 : 5;
    Animate(row);
    // Toggling hidden on each step makes the figure blink through the 100 invulnerable steps.
    if (invulnerableTicks > 0) {
        invulnerableTicks--;
        hidden = hidden ? 0 : 1;
    } else {
        invulnerableTicks = 0;
        hidden = 0;
    }
    PhysicsStep();
    SetPosition((s16)(x + vx), (s16)(y + vy));
    CollideWithTiles();

    // The collision box is converted to level coordinates; only the first overlapping visible
    // object is handled.
    CPhySprite* object = level->FindObjectInRect((s16)(x + boxLeft - level->x), (s16)(y + boxTop - level->y),
                                                 (s16)(x + boxRight - level->x), (s16)(y + boxBottom - level->y));
    if (object) {
        if (object->hostile) {
            CSquidMonster* squid = dynamic_cast<CSquidMonster*>(object);
            if (squid && !squid->dying && invulnerableTicks <= 0) {
                // With a squid's damage of 3, full health lasts three hits and the fourth forces a
                // respawn: 10, 7, 4, 1, -2.
                health = (s16)(health - squid->GetDamage());
                invulnerableTicks = kInvulnerableSteps;
            }
        } else if (CGoalObject* goal = dynamic_cast<CGoalObject*>(object)) {
            goal->Reach();
        }
    }
    // y - level->y is the frame's top within the level, so the player respawns only once the whole
    // frame is below the level's bottom.
    if (health <= 0 || (s16)(y - level->y) > level->pixelHeight) {
        vx = 0;
        vy = 0;
        health = kFullHealth;
        PlaceAtSpawn();
    }
}
