// kavoli-render-dialogs [DIRECTORY]
// Renders every dialog of the program offscreen into DIRECTORY/dialog-<id>-<name>.png (default:
// the screenshots directory beside the executable's bin directory, build/screenshots), with the
// clock set to 23 December 2003 so the moon phases are those of the documented example, and
// copies the program information picture there as bitmap-8106.png.
#include "dialogs/MoonPhasesDialog.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosSystem.h"
#include "platform/cp/MachineSeam.h"
#include "platform/pm/PmDialogs.h"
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
};

constexpr std::array dialogShots = {
    DialogShot{ProgramInfoDialogId, DialogProInfo, "programminfo"},
    DialogShot{MoonPhasesDialogId, DialogMondphasen, "mondphasen"},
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

bool RenderDialog(const std::filesystem::path& file, ULONG dialogId, PFNWP procedure,
                  void* createParams) {
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, procedure, 0, dialogId, createParams);
    if (dialog == 0) {
        return false;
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
        const auto shot =
            std::find_if(dialogShots.begin(), dialogShots.end(), [&](const DialogShot& listed) {
                return listed.dialogId == dialogTemplate.id;
            });
        const bool listed = shot != dialogShots.end();
        const std::string name = "dialog-" + std::to_string(dialogTemplate.id) +
                                 (listed ? "-" + std::string(shot->name) : std::string()) + ".png";
        const std::filesystem::path file = directory / name;
        allDone &= Report(
            listed ? RenderDialog(file, dialogTemplate.id, shot->procedure, shot->createParams)
                   : RenderDialog(file, dialogTemplate.id, DefaultDialogProcedure, nullptr),
            file);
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
    const MachineSeamOverride fixedDate(std::move(machine));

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
