// Test seam of the palettes: their windows and entries, and drops delivered through the same path
// as a real drag without the pointer (PmShellObjects.h describes what a drop does).
#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

enum class PaletteKind { Color, Font };

// The palette's window while it is open (visible), else 0.
HWND QueryPaletteWindow(PaletteKind kind);

// The number of swatches or samples.
ULONG QueryPaletteEntryCount(PaletteKind kind);
// Entry index: the colour as "#rrggbb", or the font as "points.face"; "" past the end.
std::string QueryPaletteEntry(PaletteKind kind, ULONG index);
// Replaces an entry as the colour or font dialog would ("#rrggbb" / "points.face"); FALSE for a
// bad index or value.
BOOL SetPaletteEntry(PaletteKind kind, ULONG index, const std::string& value);

// Drops the palette's entry index on the centre of target, carrying what a drag of it carries;
// modifiers KC_CTRL / KC_SHIFT / KC_ALT held at the drop. TRUE when the drop was taken.
BOOL InjectPaletteDrop(HWND target, PaletteKind kind, ULONG index, USHORT modifiers);
// A drop from another program: a standard colour drag (application/x-color).
BOOL InjectForeignColorDrop(HWND target, BYTE red, BYTE green, BYTE blue, USHORT modifiers);
// A drop from another program: plain text (UTF-8).
BOOL InjectForeignTextDrop(HWND target, const std::string& text, USHORT modifiers);
