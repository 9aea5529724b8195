// The program's dialogs opened on the clock's fakes (tests/shell): dialogs loaded modeless and
// destroyed after the test, their texts, and the pictures their statics show, found by comparing
// the drawn pixels with the program's bitmaps.
#pragma once

#include "tests/shell/ClockTestSupport.h"
#include "tests/support/WindowText.h"

#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

class DialogTest : public ClockTest {
protected:
    void TearDown() override;

    // WinLoadDlg from the program's resources, owned by the desktop; destroyed at the end.
    HWND LoadDialog(ULONG dialogId, PFNWP procedure, void* createParams = nullptr);

    // The dialog as drawn now.
    QImage Snapshot(HWND dialog);

    // The id of the program bitmap (601 to 604, 8106) that the static control shows at its
    // lower-left corner, or 0 when it shows none of them.
    ULONG ShownBitmapId(HWND dialog, USHORT staticId);

private:
    QTemporaryDir snapshots;
    int snapshotCount = 0;
    std::vector<HWND> loaded;
};
