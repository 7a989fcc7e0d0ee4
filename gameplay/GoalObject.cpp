#include "gameplay/GoalObject.h"

CGoalObject::CGoalObject(SDL_Surface* image, SDL_Surface* target, s16 frameWidth, s16 frameHeight, s16 x, s16 y,
                         s16 column, s16 row, CLevel* level, u8* completeFlag)
    : CPhySprite(image, target, frameWidth, frameHeight, x, y, column, row, level), completeFlag(completeFlag) {
    animationDelay = 10;
}

void CGoalObject::Update() {
    Animate(0);
}

void CGoalObject::Reach() {
    *completeFlag = 1;
}
