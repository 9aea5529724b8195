// Presentation parameters as fonts and colours of the widgets. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QColor>
#include <QFont>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WindowRecord;
struct PresParamValue;

// "10.Helv", "12.Tms Rmn.Bold.Italic": the font, or nothing when the string is not of that form.
std::optional<QFont> FontFromNameSize(std::string_view nameSize);

// The window's own value, or the nearest parent's (inherit).
const PresParamValue* FindPresParam(const WindowRecord& record, ULONG id, bool inherit);

// The PP_FONTNAMESIZE string in force for the window ("" = the system font).
std::string EffectiveFontString(const WindowRecord& record);
QFont EffectiveFont(const WindowRecord& record);

// The colour in force from an RGB or index parameter pair (the window's own first, then its
// parents'); nothing when none is set.
std::optional<QColor> EffectiveColor(const WindowRecord& record, ULONG rgbId, ULONG indexId);
std::optional<QColor> ColorFromIndex(LONG index);

// Stores a value without notifying anyone; FALSE (nothing stored) when it is not valid.
bool StorePresParam(WindowRecord& record, ULONG id, const void* bytes, ULONG size);

// Gives the window's widget and those of its children the fonts and colours in force.
void ApplyPresentation(WindowRecord& record);
