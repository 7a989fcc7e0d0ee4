#include "gameplay/GoalObject.h"

// Ten frames at ten steps each: the animation loops every 100 steps.
static const s16 kAnimationDelay = 10;

CGoalObject::CGoalObject(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                         s16 column, s16 row, CLevel* level, u8* completeFlag)
    : CPhySprite(image, target, frameWidth, frameHeight, x, y, column, row, level), completeFlag(completeFlag) {
    animationDelay = kAnimationDelay;
}

void CGoalObject::Update() {
    Animate(0);
}

void CGoalObject::Reach() {
    *completeFlag = 1;
}
