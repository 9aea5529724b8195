/*
 * Drives a settings page by messages to its windows and reads the results back from the profile. A
 * test opens a page, acts on its controls, applies it and then compares what is stored. The queue
 * is dispatched after opening and after applying, so work that was only posted is done before the
 * next expectation.
 */
#include "tests/dialogs/pages/PageTestSupport.h"

#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"

#include <vector>

HWND PageTest::OpenPage(ULONG dialogId, PFNWP procedure) {
    // The notebook gives every page the clock frame (0 while no clock runs).
    const HWND page = LoadDialog(dialogId, procedure, reinterpret_cast<void*>(MPFROMHWND(Frame())));
    EXPECT_NE(page, 0u) << "page " << dialogId;
    WinShowWindow(page, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, page);
    DispatchPending();
    return page;
}

void PageTest::Apply(HWND page) {
    WinSendMsg(page, WM_COMMAND, MPFROMSHORT(PageApplyCommandId), 0);
    // The send above returns once the page has handled the command, so the reload posted here
    // finds the new settings.
    if (Text() != 0) {
        WinPostMsg(Text(), WM_USER, 0, 0);
    }
    DispatchPending();
}

LONG PageTest::SpinValue(HWND spin) {
    // Stays -999 if the query writes nothing, which no expectation mistakes for a real value.
    LONG value = -999;
    WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

LongPair PageTest::SpinLimits(HWND spin) {
    LONG upper = -999;
    LONG lower = -999;
    // The message takes the upper limit first; the returned pair has the lower one first.
    WinSendMsg(spin, SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
    return {lower, upper};
}

bool PageTest::IsChecked(HWND page, USHORT buttonId) {
    return WinSendDlgItemMsg(page, buttonId, BM_QUERYCHECK, 0, 0) != 0;
}

std::map<std::string, std::string> PageTest::StoredHolidays() const {
    const HINI profile = PrfOpenProfile(0, ProfilePath().c_str());
    std::map<std::string, std::string> holidays;
    for (const std::string& key : QueryProfileKeys(profile, HolidaysApplication.data())) {
        // "?" marks a key that is listed but whose text can't be read.
        holidays[key] =
            QueryProfileText(profile, HolidaysApplication.data(), key.c_str()).value_or("?");
    }
    PrfCloseProfile(profile);
    return holidays;
}

void PageTest::StoreHoliday(const std::string& key, const std::string& name) {
    StoreString(HolidaysApplication, key, name);
}
