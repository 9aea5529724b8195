#include "platform/pm/PmNotebook.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"
#include "resources/SettingsNotebookTemplate.h"

namespace {

// Around the page area: the binding on the left, the back pages at the bottom right, the column
// of major tabs (110 pixels wide) on the right and the status line with the page buttons below.
constexpr LONG notebookWidth = SettingsPageWidth + 160;
constexpr LONG notebookHeight = SettingsPageHeight + 52;

} // namespace

DialogTemplate SpiralNotebookDialogTemplate() {
    return SettingsNotebookTemplate(SpiralNotebookDialogId,
                                    BKS_BACKPAGESBR | BKS_MAJORTABRIGHT | BKS_ROUNDEDTABS |
                                        BKS_SPIRALBIND,
                                    notebookWidth, notebookHeight);
}
