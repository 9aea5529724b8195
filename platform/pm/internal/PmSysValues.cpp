/*
 * Answers system metric queries: a value supplied by the seam wins, the rest come from the primary
 * screen's size or fixed numbers.
 */
#include "platform/pm/PmSysValues.h"

#include "PmGeometry.h"
#include "platform/pm/PmSeam.h"

LONG WinQuerySysValue(HWND /*hwndDesktop*/, LONG iSysValue) {
    if (const auto& fake = CurrentPmSeam().sysValue) {
        // An empty optional falls through to the switch, so a fake can replace one value and leave
        // the others.
        if (std::optional<LONG> value = fake(iSysValue)) {
            return *value;
        }
    }
    switch (iSysValue) {
    case SV_CXSCREEN: return PrimaryScreenRect().width();
    case SV_CYSCREEN: return PrimaryScreenRect().height();
    case SV_CXBORDER:
    case SV_CYBORDER: return 1;
    case SV_CXSIZEBORDER:
    case SV_CYSIZEBORDER: return 4;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME: return 3;
    case SV_CXBYTEALIGN:
    case SV_CYBYTEALIGN: return 1; // nothing is aligned here
    case SV_CYTITLEBAR: return 20;
    default: return 0;
    }
}
