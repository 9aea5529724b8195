// One control of a dialog template in one call: class, text, style, id, and the lower-left corner
// and size in pixels relative to the dialog (y upwards). For the templates in resources/.
#pragma once

#include "platform/pm/PmResources.h"

#include <string>
#include <utility>

inline DialogItemTemplate DialogControl(PCSZ windowClass, std::string text, ULONG style, USHORT id,
                                        LONG x, LONG y, LONG cx, LONG cy) {
    DialogItemTemplate control;
    control.windowClass = windowClass;
    control.text = std::move(text);
    control.style = style;
    control.id = id;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    return control;
}
