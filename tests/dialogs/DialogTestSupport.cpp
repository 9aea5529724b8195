/*
 * Helpers for dialog tests: they load dialogs, take pictures of them and find out which program
 * bitmap a control shows. LoadDialog records each window it gets, and TearDown destroys those
 * still open before the base class cleans up. ShownBitmapId cuts the control's area out of a
 * Snapshot and compares it with the candidates from ProgramBitmap; both images are RGB32, because
 * images of different formats do not compare equal.
 */
#include "tests/dialogs/DialogTestSupport.h"

#include "platform/pm/PmSnapshot.h"
#include "resources/Kavoli_Dlg.h"

#include <QString>

namespace {

QImage ProgramBitmap(ULONG id) {
    const BitmapResource* bitmap = FindBitmapResource(id);
    if (bitmap == nullptr) {
        return {};
    }
    return QImage::fromData(bitmap->imageBytes.data(), static_cast<int>(bitmap->imageBytes.size()))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

void DialogTest::TearDown() {
    for (const HWND dialog : loaded) {
        // A test may already have destroyed its dialog.
        if (WinIsWindow(hab, dialog) != FALSE) {
            WinDestroyWindow(dialog);
        }
    }
    loaded.clear();
    ClockTest::TearDown();
}

HWND DialogTest::LoadDialog(ULONG dialogId, PFNWP procedure, void* createParams) {
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, procedure, 0, dialogId, createParams);
    if (dialog != 0) {
        loaded.push_back(dialog);
    }
    return dialog;
}

QImage DialogTest::Snapshot(HWND dialog) {
    // The counter gives each picture its own file name.
    const QString path = snapshots.filePath(QStringLiteral("snapshot-%1.png").arg(++snapshotCount));
    if (WinSaveWindowImage(dialog, path.toUtf8().constData()) == FALSE) {
        ADD_FAILURE() << "no snapshot of the dialog";
        return {};
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

ULONG DialogTest::ShownBitmapId(HWND dialog, USHORT staticId) {
    const QImage drawn = Snapshot(dialog);
    SWP frame;
    SWP control;
    WinQueryWindowPos(dialog, &frame);
    WinQueryWindowPos(WinWindowFromID(dialog, staticId), &control);
    for (ULONG id : {FirstMoonBitmapId, FirstMoonBitmapId + 1, FirstMoonBitmapId + 2,
                     FirstMoonBitmapId + 3, InformationBitmapId}) {
        const QImage bitmap = ProgramBitmap(id);
        // The picture's lower-left corner is the control's; the snapshot's rows run downwards.
        const int left = static_cast<int>(control.x);
        // Window positions count upwards from the bottom: with a frame height of 200, a control at
        // 20 and a bitmap 32 high, the top row is 200 - 20 - 32 = 148.
        const int top = static_cast<int>(frame.cy - control.y) - bitmap.height();
        if (!bitmap.isNull() && drawn.copy(left, top, bitmap.width(), bitmap.height()) == bitmap) {
            return id;
        }
    }
    return 0;
}
