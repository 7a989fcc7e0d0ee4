/*
 * Each VELMARTO_IMAGE(x) line declares two extern names: x_png, the bytes, and x_png_size, their
 * count. The macro is undefined at the end, so no file that includes this header can use it.
 */
#pragma once
#include <cstdint>

// PNG files compiled into the executable (see cmake/EmbedImages.cmake).
#define VELMARTO_IMAGE(name)                   \
    extern const unsigned char name##_png[]; \
    extern const uint32_t name##_png_size;
VELMARTO_IMAGE(far_backdrop)
VELMARTO_IMAGE(middle_backdrop)
VELMARTO_IMAGE(near_backdrop)
VELMARTO_IMAGE(player)
VELMARTO_IMAGE(laser)
VELMARTO_IMAGE(goal)
VELMARTO_IMAGE(squid)
VELMARTO_IMAGE(tiles)
VELMARTO_IMAGE(cursor)
VELMARTO_IMAGE(grid)
VELMARTO_IMAGE(panel)
VELMARTO_IMAGE(object_icons)
VELMARTO_IMAGE(menu_background)
#undef VELMARTO_IMAGE
