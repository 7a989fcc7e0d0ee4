#pragma once
#include <cstdint>

// Game arithmetic is integer only: 16-bit positions, 8-bit velocities and flags.
typedef int16_t s16;
typedef uint16_t u16;
typedef int8_t s8;
typedef uint8_t u8;
typedef int32_t s32;
typedef uint32_t u32;
