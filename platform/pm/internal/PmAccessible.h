// The layer's side of accessibility: the names of windows and the hooks that keep assistive
// technology up to date. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QString>

struct WindowRecord;

// Puts the layer's accessibility interfaces in place (once the application object is there).
void InstallAccessibility();

// The name assistive technology reads for the window.
QString AccessibleNameOf(const WindowRecord& record);

// The static text or group box created just before the window in the same parent (its label in
// a dialog template), or 0 when the window created before it is something else or its text has
// no letter (the ":" between two fields names neither).
HWND LabelBefore(const WindowRecord& record);

// The text parts that Qt describes itself (the fields of entry fields, spin buttons and
// combination boxes) take the window's name.
void NameAccessibleParts(const WindowRecord& record);

// The window's text changed: its name, and that of the control it labels, follow; assistive
// technology is told when it listens (nothing else is done otherwise).
void NoteAccessibleTextChanged(const WindowRecord& record);

// The notebook turned to the page: its tab is selected now (and has the focus when the notebook
// has it); assistive technology is told when it listens.
void NoteAccessiblePageTurned(HWND notebook, ULONG page);
