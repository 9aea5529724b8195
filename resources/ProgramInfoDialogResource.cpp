#include "platform/pm/PmFrames.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <string>

DialogTemplate ProgramInfoDialogTemplate() {
    DialogItemTemplate picture;
    picture.windowClass = WC_STATIC;
    picture.text = "#" + std::to_string(InformationBitmapId);
    picture.style = SS_BITMAP | WS_GROUP | WS_VISIBLE;
    picture.id = ProgramInfoPictureId;
    picture.cx = InformationBitmapWidth; // at the lower-left corner
    picture.cy = InformationBitmapHeight;

    // No border, no title bar, no system menu: only the picture. DialogProInfo gives the frame
    // its place and the bitmap's size when it starts.
    DialogItemTemplate frame;
    frame.windowClass = WC_FRAME;
    frame.text = "Programm Informationen";
    frame.style = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOMOVEWITHOWNER | FS_SYSMODAL |
                  FS_SCREENALIGN;
    frame.id = static_cast<USHORT>(ProgramInfoDialogId);
    frame.cx = InformationBitmapWidth;
    frame.cy = InformationBitmapHeight;
    frame.presParams = {FontPresParam("10.Helv")};
    frame.children = {std::move(picture)};
    return DialogTemplate{ProgramInfoDialogId, std::move(frame)};
}
