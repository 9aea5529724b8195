// Bitmaps behind HBITMAP handles and images of the program's resources. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QImage>

// The image of a bitmap handle (null image for an unknown handle).
QImage BitmapImage(HBITMAP hbm);

// Bitmap resource id as an image (null image when there is none or it cannot be read).
QImage ResourceBitmapImage(ULONG id);

void DeleteAllBitmaps();
