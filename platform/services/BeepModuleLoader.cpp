/*
 * Finds the tone module, resolves its entry and sends each beep there or to the display bell. The
 * path from BeepModulePath goes into LoadBeepModule, and PlayBeepFromModule keeps the resulting
 * pointer for the life of the process.
 */
#include "platform/services/BeepModuleLoader.h"

#include "platform/cp/InstallLayout.h"
#include "platform/services/DisplayBell.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <array>
#include <string_view>

std::string BeepModulePath() {
    const std::string directory = QueryProgramModuleDirectory();
    return directory.empty() ? std::string() : directory + std::string(beepModuleFileName);
}

PlayToneEntry LoadBeepModule(const std::string& path) {
    if (path.empty() || path.front() != '/') {
        return nullptr;
    }
    QLibrary module(QFile::decodeName(QByteArray::fromStdString(path)));
    // The QLibrary object ends with this function, but the code must stay mapped for the returned
    // pointer.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        return nullptr;
    }
    // QFunctionPointer is void (*)(), which converts to any function pointer type and back.
    return reinterpret_cast<PlayToneEntry>(module.resolve(playToneEntryName));
}

void PlayBeepFromModule(ULONG frequency, ULONG milliseconds) {
    if (QCoreApplication::instance() == nullptr || milliseconds == 0) {
        return;
    }
    // A failed load is remembered too: the null pointer stays, and later beeps go straight to the
    // bell.
    static const PlayToneEntry playTone = LoadBeepModule(BeepModulePath());
    if (playTone != nullptr) {
        playTone(frequency, milliseconds);
    } else {
        RingDisplayBell();
    }
}
