#include "tools/pictures/PictureCatalog.h"

#include "resources/Kavoli_Dlg.h"

#include <array>

namespace {

constexpr std::array pictures = {
    PictureSpec{PictureKindName::Icon, ClockIconId, 32, 32, DrawClockIcon},
};

} // namespace

std::span<const PictureSpec> PictureCatalog() {
    return pictures;
}
