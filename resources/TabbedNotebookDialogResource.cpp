#include "platform/pm/PmNotebook.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"
#include "resources/SettingsNotebookTemplate.h"

namespace {

// Around the page area: the row of tabs (25 pixels high) on top, a thin edge and the status line
// below. The six tabs of 110 pixels need the page's width side by side.
constexpr LONG notebookWidth = SettingsPageWidth + 16;
constexpr LONG notebookHeight = SettingsPageHeight + 65;

} // namespace

DialogTemplate TabbedNotebookDialogTemplate() {
    return SettingsNotebookTemplate(TabbedNotebookDialogId,
                                    BKS_TABBEDDIALOG | BKS_MAJORTABTOP | BKS_ROUNDEDTABS |
                                        BKS_TABTEXTCENTER | BKS_BACKPAGESBR,
                                    notebookWidth, notebookHeight);
}
