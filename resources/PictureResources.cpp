/*
 * Splits the table of embedded pictures by kind into the program's icon and bitmap lists, each in
 * table order. The image bytes are copied, so the resources own their data.
 */
#include "resources/PictureData.h"
#include "resources/ResourceParts.h"

namespace {

std::vector<BitmapResource> PicturesOfKind(PictureKind kind) {
    std::vector<BitmapResource> pictures;
    for (const EmbeddedPicture& picture : EmbeddedPictures()) {
        if (picture.kind == kind) {
            pictures.push_back(
                BitmapResource{picture.id, std::vector<BYTE>(picture.imageBytes.begin(),
                                                             picture.imageBytes.end())});
        }
    }
    return pictures;
}

} // namespace

// The return compiles because IconResource and BitmapResource name one and the same type.
std::vector<IconResource> ProgramIcons() {
    return PicturesOfKind(PictureKind::Icon);
}

std::vector<BitmapResource> ProgramBitmaps() {
    return PicturesOfKind(PictureKind::Bitmap);
}
