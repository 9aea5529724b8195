// Bitmaps behind HBITMAP handles and images of the program's resources. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QImage>
#include <span>

// The image of a bitmap handle (null image for an unknown handle).
QImage BitmapImage(HBITMAP hbm);

// Bitmap resource id as an image (null image when there is none or it cannot be read).
QImage ResourceBitmapImage(ULONG id);

void DeleteAllBitmaps();

// The image in an image file's bytes. PNG and BMP are told by their signature, so that no
// image plugin is loaded to guess them.
QImage ImageFromFileBytes(std::span<const BYTE> bytes);
