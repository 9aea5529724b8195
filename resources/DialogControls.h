// One control of a dialog template in one call: class, text, style, id, and the lower-left corner
// and size in pixels relative to the dialog (y upwards); and a notebook page's frame. For the
// templates in resources/.
#pragma once

#include "platform/pm/PmFrames.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"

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

// The frame of a notebook page: a dialog of the one page size, with its title and style (the
// clipping and saved-bits styles and what the page adds).
inline DialogItemTemplate SettingsPageFrame(ULONG dialogId, std::string title, ULONG style) {
    DialogItemTemplate page;
    page.windowClass = WC_FRAME;
    page.text = std::move(title);
    page.style = WS_CLIPSIBLINGS | WS_SAVEBITS | style;
    page.id = static_cast<USHORT>(dialogId);
    page.cx = SettingsPageWidth;
    page.cy = SettingsPageHeight;
    return page;
}
