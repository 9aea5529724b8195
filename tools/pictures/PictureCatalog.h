// The pictures the program carries, each drawn by a procedure of its own at build time. To add
// one: write its drawing procedure, declare it here and list it in PictureCatalog.cpp.
#pragma once

#include "platform/cp/Os2Types.h"

#include <QPainter>
#include <QSize>
#include <span>

enum class PictureKindName { Icon, Bitmap };

struct PictureSpec {
    PictureKindName kind;
    ULONG id;  // resource id (resources/Kavoli_Dlg.h)
    int width; // pixels
    int height;
    void (*draw)(QPainter& painter, QSize size); // on a transparent picture of that size
};

std::span<const PictureSpec> PictureCatalog();

// Icon 1: a small clock face.
void DrawClockIcon(QPainter& painter, QSize size);
