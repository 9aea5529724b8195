#include "tests/dialogs/pages/PageTestSupport.h"

#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"

#include <QString>
#include <algorithm>
#include <vector>

HWND PageTest::OpenPage(ULONG dialogId, PFNWP procedure) {
    const HWND page = LoadDialog(dialogId, procedure);
    EXPECT_NE(page, 0u) << "page " << dialogId;
    WinShowWindow(page, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, page);
    DispatchPending();
    return page;
}

void PageTest::Apply(HWND page) {
    WinSendMsg(page, WM_COMMAND, MPFROMSHORT(PageApplyCommandId), 0);
    if (Text() != 0) {
        WinPostMsg(Text(), WM_USER, 0, 0);
    }
    DispatchPending();
}

void PageTest::Click(HWND control) {
    SWP position;
    WinQueryWindowPos(control, &position);
    // Check boxes and radio buttons take clicks on their box or circle and their text, which
    // start at the left.
    const ULONG kind = WinQueryWindowULong(control, QWL_STYLE) & BS_PRIMARYSTYLES;
    const bool pushButton = kind == BS_PUSHBUTTON || kind == BS_USERBUTTON;
    POINTL point{pushButton ? position.cx / 2 : std::min<LONG>(8, position.cx / 2),
                 position.cy / 2};
    WinMapWindowPoints(control, HWND_DESKTOP, &point, 1);
    InjectMouseButton(control, PointerButton::Left, true, point);
    InjectMouseButton(control, PointerButton::Left, false, point);
    DispatchPending();
}

void PageTest::FocusOn(HWND control) {
    WinSetFocus(HWND_DESKTOP, control);
    DispatchPending();
}

void PageTest::TypeText(HWND control, const std::string& text) {
    FocusOn(control);
    for (const char32_t code : QString::fromStdString(text).toUcs4()) {
        InjectKey(control, 0, code, 0, false);
        InjectKey(control, 0, code, 0, true);
    }
    DispatchPending();
}

void PageTest::PressKey(HWND control, USHORT virtualKey, int times) {
    FocusOn(control);
    for (int press = 0; press < times; ++press) {
        InjectKey(control, virtualKey, 0, 0, false);
        InjectKey(control, virtualKey, 0, 0, true);
    }
    DispatchPending();
}

void PageTest::EraseText(HWND control) {
    PressKey(control, VK_END);
    PressKey(control, VK_BACKSPACE, static_cast<int>(WinQueryWindowTextLength(control)));
}

LONG PageTest::SpinValue(HWND spin) {
    LONG value = -999;
    WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

LongPair PageTest::SpinLimits(HWND spin) {
    LONG upper = -999;
    LONG lower = -999;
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
        holidays[key] =
            QueryProfileText(profile, HolidaysApplication.data(), key.c_str()).value_or("?");
    }
    PrfCloseProfile(profile);
    return holidays;
}

void PageTest::StoreHoliday(const std::string& key, const std::string& name) {
    StoreString(HolidaysApplication, key, name);
}
