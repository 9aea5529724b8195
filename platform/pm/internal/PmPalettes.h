// The colour and font palette windows, and drops of colours and fonts on the program's windows.
// Private to the layer.
#pragma once

#include "platform/pm/PmPaletteSeam.h"
#include "platform/pm/PmTypes.h"

#include <QMimeData>
#include <QPoint>
#include <memory>
#include <string>

class QWidget;

// Opens the palette (creating its window the first time) with that title and brings it to the
// front. Returns its window (0 without the window system).
HWND OpenPalette(PaletteKind kind, const std::string& title);
// Retitles the palette's window if it exists, without opening it.
void RetitlePalette(PaletteKind kind, const std::string& title);

// What a drag of the palette's entry carries (null for a bad index).
std::unique_ptr<QMimeData> PaletteDragData(PaletteKind kind, ULONG index);

// Applies a drop of data on the program's window under the point (local to widget): a colour sets
// PP_BACKGROUNDCOLOR (with Ctrl PP_FOREGROUNDCOLOR), a "points.face" text PP_FONTNAMESIZE. FALSE
// when the data is neither or there is no window of the program there.
bool ApplyDrop(QWidget* widget, QPoint local, const QMimeData& data,
               Qt::KeyboardModifiers modifiers);
// TRUE when the data is something ApplyDrop takes.
bool IsPaletteData(const QMimeData& data);

// The palette window classes and the application-wide watch for drops.
void RegisterPaletteClasses();
void RegisterPaletteWindowClasses();
// TRUE for the window of an open or hidden palette.
bool IsPaletteWindow(HWND hwnd);
