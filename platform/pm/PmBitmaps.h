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

// The image in a PNG or BMP file's bytes. The format is told by the file's signature, so no
// image plugin is loaded to guess it.
QImage ImageFromFileBytes(std::span<const BYTE> bytes);
