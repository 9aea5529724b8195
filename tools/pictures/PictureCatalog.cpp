/*
 * Holds the constant table that ties each picture's resource kind and id to its pixel size and
 * drawing procedure. Nothing is drawn here: a caller gets a view of the table and calls the
 * procedures itself.
 */
#include "tools/pictures/PictureCatalog.h"

#include "moon/MoonAge.h"
#include "resources/Kavoli_Dlg.h"

#include <array>

namespace {

constexpr std::array pictures = {
    PictureSpec{PictureKindName::Icon, ClockIconId, 32, 32, DrawClockIcon},
    PictureSpec{PictureKindName::Bitmap, InformationBitmapId, InformationBitmapWidth,
                InformationBitmapHeight, DrawProgramInformation},
    PictureSpec{PictureKindName::Bitmap, FirstMoonBitmapId + NewMoon, MoonBitmapSize,
                MoonBitmapSize, DrawNewMoon},
    PictureSpec{PictureKindName::Bitmap, FirstMoonBitmapId + FirstQuarter, MoonBitmapSize,
                MoonBitmapSize, DrawFirstQuarter},
    PictureSpec{PictureKindName::Bitmap, FirstMoonBitmapId + FullMoon, MoonBitmapSize,
                MoonBitmapSize, DrawFullMoon},
    PictureSpec{PictureKindName::Bitmap, FirstMoonBitmapId + LastQuarter, MoonBitmapSize,
                MoonBitmapSize, DrawLastQuarter},
};

} // namespace

// The view points into static storage, so it stays valid throughout the run.
std::span<const PictureSpec> PictureCatalog() {
    return pictures;
}
