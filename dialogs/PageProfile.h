// The settings profile a page holds open while it exists: opened at the page's creation, closed
// by WM_CLOSE or, at the latest, with the page's state.
#pragma once

#include "platform/prf/PrfProfile.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"

class PageProfile {
public:
    PageProfile() = default;
    PageProfile(const PageProfile&) = delete;
    PageProfile& operator=(const PageProfile&) = delete;
    ~PageProfile() { Close(); }

    // Opens the profile unless it is open already (a refill keeps the handle it has).
    HINI Open(HAB hab) {
        if (handle == 0) {
            handle = OpenSettingsProfile(hab, SettingsFileName.data());
        }
        return handle;
    }

    void Close() {
        if (handle != 0) {
            PrfCloseProfile(handle);
            handle = 0;
        }
    }

    // 0 while closed: every read then fails and every write is lost.
    HINI Handle() const { return handle; }

private:
    HINI handle = 0;
};
