// The settings pages on the clock's fakes (tests/shell, tests/dialogs): a page loaded as the
// notebook loads it but standing alone, shown and active so that typed keys and clicks reach it;
// the user's actions on its controls; "~Setzen" as the notebook gives it; and the stored holidays.
#pragma once

#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/UserInput.h"

#include <map>
#include <string>
#include <utility>

// Two values of a control: a spin button's lower and upper limit, a shown day and month.
using LongPair = std::pair<LONG, LONG>;

class PageTest : public UserInputTest<DialogTest> {
protected:
    // The page dialog, shown and active, with the clock frame as its creation parameter.
    HWND OpenPage(ULONG dialogId, PFNWP procedure);

    // What the notebook's "~Setzen" does with the page on top: WM_COMMAND 1 to the page, then
    // WM_USER to the clock (when it runs), and the queue dispatched.
    void Apply(HWND page);

    static LONG SpinValue(HWND spin);
    static LongPair SpinLimits(HWND spin); // lower, upper
    static bool IsChecked(HWND page, USHORT buttonId);

    // The holidays stored in "Feiertage", key to name.
    std::map<std::string, std::string> StoredHolidays() const;
    void StoreHoliday(const std::string& key, const std::string& name);
};
