#include "platform/pm/PmSnapshot.h"

#include "PmWindowTable.h"

#include <QImage>
#include <QPixmap>

BOOL WinSaveWindowImage(HWND hwnd, PCSZ pszPngPath) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || !record->widget || pszPngPath == nullptr || *pszPngPath == '\0') {
        return FALSE;
    }
    // grab() paints the widget and its children now, so pending paints do not matter.
    const QPixmap picture = record->widget->grab();
    return picture.toImage().save(QString::fromUtf8(pszPngPath), "PNG") ? TRUE : FALSE;
}
