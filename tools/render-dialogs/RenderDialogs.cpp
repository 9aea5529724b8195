// kavoli-render-dialogs [DIRECTORY]
// Renders every dialog of the program offscreen into DIRECTORY/dialog-<id>-<name>.png (default:
// the screenshots directory beside the executable's bin directory, build/screenshots), with the
// clock set to 23 December 2003 so the moon phases are those of the documented example, and
// copies the program information picture there as bitmap-8106.png.
#include "dialogs/MoonPhasesDialog.h"
#include "dialogs/SettingsPages.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosSystem.h"
#include "platform/cp/MachineSeam.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmNotebook.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmSnapshot.h"
#include "platform/pm/PmWindows.h"
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ProgramInfoDialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The dialogs rendered with their own procedures, one line each (the settings notebook and each
// of its pages join the same way; a page loads on its own too). A template of the program that
// is not listed here is still rendered, with the default dialog procedure.
struct DialogShot {
    ULONG dialogId = 0;
    PFNWP procedure = nullptr;
    std::string_view name{};
    void* createParams = nullptr; // WinLoadDlg's creation data
    ULONG topPage = 0;            // a notebook: the page dialog turned to the top first
};

constexpr std::array dialogShots = {
    DialogShot{ProgramInfoDialogId, DialogProInfo, "programminfo"},
    DialogShot{MoonPhasesDialogId, DialogMondphasen, "mondphasen"},
    DialogShot{DisplayPageDialogId, DialogEinst, "anzeige"},
    DialogShot{HolidaysPageDialogId, DialogFeiertage, "feiertage"},
    DialogShot{FontColourPageDialogId, DialogSchriftFarbe, "schrift-farbe"},
    DialogShot{PositionPageDialogId, DialogPosition, "position"},
    DialogShot{DateTimePageDialogId, TimeDate, "datum-zeit"},
    DialogShot{TimeZonePageDialogId, DialogZeitzone, "zeitzone"},
    DialogShot{SpiralNotebookDialogId, DialogNotebook, "datum-zeit", nullptr, DateTimePageDialogId},
    DialogShot{SpiralNotebookDialogId, DialogNotebook, "zeitzone", nullptr, TimeZonePageDialogId},
    DialogShot{TabbedNotebookDialogId, DialogNotebook, "datum-zeit", nullptr, DateTimePageDialogId},
    DialogShot{TabbedNotebookDialogId, DialogNotebook, "zeitzone", nullptr, TimeZonePageDialogId},
    DialogShot{SpiralNotebookDialogId, DialogNotebook, "anzeige", nullptr, DisplayPageDialogId},
    DialogShot{SpiralNotebookDialogId, DialogNotebook, "feiertage", nullptr, HolidaysPageDialogId},
    DialogShot{SpiralNotebookDialogId, DialogNotebook, "schrift-farbe", nullptr,
               FontColourPageDialogId},
    DialogShot{SpiralNotebookDialogId, DialogNotebook, "position", nullptr, PositionPageDialogId},
    DialogShot{TabbedNotebookDialogId, DialogNotebook, "anzeige", nullptr, DisplayPageDialogId},
    DialogShot{TabbedNotebookDialogId, DialogNotebook, "feiertage", nullptr, HolidaysPageDialogId},
    DialogShot{TabbedNotebookDialogId, DialogNotebook, "schrift-farbe", nullptr,
               FontColourPageDialogId},
    DialogShot{TabbedNotebookDialogId, DialogNotebook, "position", nullptr, PositionPageDialogId},
};

// The date the moon dialog is opened on: the documented example.
DATETIME RenderDate() {
    DATETIME date;
    date.hours = 12;
    date.day = 23;
    date.month = 12;
    date.year = 2003;
    date.weekday = 2; // Tuesday
    return date;
}

std::filesystem::path DefaultDirectory() {
    std::array<char, 4096> executable{};
    if (DosQueryModuleName(0, static_cast<ULONG>(executable.size()), executable.data()) != 0) {
        return "screenshots";
    }
    return std::filesystem::path(executable.data()).parent_path().parent_path() / "screenshots";
}

MRESULT DefaultDialogProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Puts the page whose dialog id is pageDialogId on top of the dialog's notebook control.
void TurnNotebookTo(HWND dialog, ULONG pageDialogId) {
    const HWND book = WinWindowFromID(dialog, NotebookControlId);
    for (auto page = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
         page != 0; page = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(page),
                                                 MPFROM2SHORT(BKA_NEXT, 0)))) {
        const HWND window =
            HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(page), 0));
        if (WinQueryWindowUShort(window, QWS_ID) == pageDialogId) {
            WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(page), 0);
            return;
        }
    }
}

bool RenderDialog(const std::filesystem::path& file, ULONG dialogId, PFNWP procedure,
                  void* createParams, ULONG topPage = 0) {
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, procedure, 0, dialogId, createParams);
    if (dialog == 0) {
        return false;
    }
    if (topPage != 0) {
        TurnNotebookTo(dialog, topPage);
    }
    const bool saved = WinSaveWindowImage(dialog, file.string().c_str()) != FALSE;
    WinDestroyWindow(dialog);
    return saved;
}

bool CopyInformationPicture(const std::filesystem::path& file) {
    const BitmapResource* picture = FindBitmapResource(InformationBitmapId);
    if (picture == nullptr) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(picture->imageBytes.data()),
              static_cast<std::streamsize>(picture->imageBytes.size()));
    return static_cast<bool>(out.flush());
}

bool Report(bool done, const std::filesystem::path& file) {
    std::fprintf(done ? stdout : stderr, "%s %s\n",
                 done ? "wrote" : "kavoli-render-dialogs: cannot write", file.string().c_str());
    return done;
}

int RenderAll(const std::filesystem::path& directory) {
    bool allDone = true;
    for (const DialogTemplate& dialogTemplate : QueryProgramResources().dialogs) {
        // Every shot listed for the template (a notebook once per page), else one plain one.
        bool listed = false;
        for (const DialogShot& shot : dialogShots) {
            if (shot.dialogId != dialogTemplate.id) {
                continue;
            }
            listed = true;
            const std::filesystem::path file =
                directory / ("dialog-" + std::to_string(dialogTemplate.id) + "-" +
                             std::string(shot.name) + ".png");
            allDone &= Report(RenderDialog(file, dialogTemplate.id, shot.procedure,
                                           shot.createParams, shot.topPage),
                              file);
        }
        if (!listed) {
            const std::filesystem::path file =
                directory / ("dialog-" + std::to_string(dialogTemplate.id) + ".png");
            allDone &= Report(
                RenderDialog(file, dialogTemplate.id, DefaultDialogProcedure, nullptr), file);
        }
    }
    const std::filesystem::path picture =
        directory / ("bitmap-" + std::to_string(InformationBitmapId) + ".png");
    allDone &= Report(CopyInformationPicture(picture), picture);
    return allDone ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" ||
                                   std::string_view(argv[1]).empty()))) {
        std::fprintf(stderr, "usage: kavoli-render-dialogs [DIRECTORY]\n");
        return 2;
    }
    const std::filesystem::path directory = argc == 2 ? argv[1] : DefaultDirectory();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "kavoli-render-dialogs: cannot make %s: %s\n",
                     directory.string().c_str(), error.message().c_str());
        return 1;
    }

    // No window appears on the user's screen.
    if (!DosScanEnv("QT_QPA_PLATFORM")) {
        DosSetEnv("QT_QPA_PLATFORM", "offscreen");
    }
    MachineSeam machine = RealMachineSeam();
    machine.readClock = [](DATETIME& dateTime) {
        dateTime = RenderDate();
        return APIRET{0};
    };
    // The pages read the settings profile beside the executable: that is a fresh, empty one in
    // the output directory, so the pictures never depend on (or touch) the user's settings.
    const std::string programPath = (directory / "kavoli").string();
    machine.executablePath = [programPath] { return programPath; };
    const MachineSeamOverride fixedDate(std::move(machine));
    // The time-zone page shows the documented Central European rule.
    DosSetEnv("TZ", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");

    RegisterKavoliResources();
    const HAB hab = WinInitialize(0);
    if (hab == 0) {
        std::fprintf(stderr, "kavoli-render-dialogs: no window system\n");
        return 1;
    }
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    const int result = hmq != 0 ? RenderAll(directory) : 1;
    if (hmq != 0) {
        WinDestroyMsgQueue(hmq);
    }
    WinTerminate(hab);
    return result;
}
