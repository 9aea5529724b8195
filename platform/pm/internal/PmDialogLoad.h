// Loading a dialog from a template record that is not among the program's resources (the
// layer's message boxes). Private to the layer.
#pragma once

#include "platform/pm/PmResources.h"

HWND LoadDialogFromTemplate(const DialogTemplate& dialogTemplate, HWND hwndParent, HWND hwndOwner,
                            PFNWP pfnDlgProc, void* pCreateParams);
