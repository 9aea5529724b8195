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
    // Icons are drawn on a transparent picture of that size and keep their alpha channel;
    // bitmaps are drawn in full and stored as true colour without alpha (24 bits a pixel).
    void (*draw)(QPainter& painter, QSize size);
};

std::span<const PictureSpec> PictureCatalog();

// Icon 1: a small clock face.
void DrawClockIcon(QPainter& painter, QSize size);

// Bitmap 8106: the program information and start-up picture, 400 x 271.
void DrawProgramInformation(QPainter& painter, QSize size);

// Bitmaps 601 to 604: the moon phases on a grey ground, 32 x 32.
void DrawNewMoon(QPainter& painter, QSize size);
void DrawFirstQuarter(QPainter& painter, QSize size);
void DrawFullMoon(QPainter& painter, QSize size);
void DrawLastQuarter(QPainter& painter, QSize size);
