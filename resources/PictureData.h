// The pictures that tools/pictures draws at build time, as image file bytes compiled into the
// program (the table is generated into the build directory).
#pragma once

#include "platform/cp/Os2Types.h"

#include <span>

enum class PictureKind { Icon, Bitmap };

struct EmbeddedPicture {
    PictureKind kind;
    ULONG id;
    std::span<const BYTE> imageBytes; // a PNG file
};

// Every generated picture, in the order of the generator's catalogue.
std::span<const EmbeddedPicture> EmbeddedPictures();
