// The one layout of the settings notebook dialog, shared by its two templates 200 (spiral-bound)
// and 1000 (tabbed), which differ only in the notebook's style and in size.
#pragma once

#include "platform/pm/PmResources.h"

// Dialog id, the notebook control's BKS_ style, and the notebook control's size in pixels (the
// dialog takes the margins and the row of push buttons around it).
DialogTemplate SettingsNotebookTemplate(ULONG dialogId, ULONG notebookStyle, LONG notebookWidth,
                                        LONG notebookHeight);
