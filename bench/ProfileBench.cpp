// The settings profile and the holidays page at growing sizes, through the program's own layer on
// Qt's offscreen platform:
// - a profile of N holiday keys opened, its keys listed and all read, and closed;
// - the holidays page filled from such a profile (loaded and destroyed);
// - the whole settings notebook opened and destroyed, with N holidays, and with a full year of
//   holidays among N other lines.
// Every figure is also given per key or line; at the end the growth from the smallest size and
// the notebook's goal (any profile within 1.5x of 10 holidays) are printed.
//
//   build/bin/kavoli-profile-bench [--benchmark_filter=...]
#include "dialogs/SettingsPages.h"
#include "platform/cp/MachineSeam.h"
#include "platform/pm/Pm.h"
#include "platform/prf/ProfileAccess.h"
#include "platform/prf/ProfileText.h"
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int64_t fullYear = 366;

std::string& ProfileDirectory() {
    static std::string directory;
    return directory;
}

std::string ProfilePath() {
    return ProfileDirectory() + "/" + std::string(SettingsFileName);
}

// Writes Kavoli.ini: the clock's usual settings, `holidays` keys in "Feiertage" (the days of the
// year first, then keys that are no date, as a hand-edited profile may hold) and `otherLines`
// keys of another application.
void WriteProfile(std::int64_t holidays, std::int64_t otherLines) {
    std::string text = "[Einstellung]\nFontNameSize=\"10.Helv\"\nInitStr=\" %F, %t. %B %J %H:%M  "
                       "%W. Woche %Y. Tag \"\nSommerzeit=#hex ffffffff\n\n[Feiertage]\n";
    std::int64_t written = 0;
    for (int month = 1; month <= 12 && written < holidays; ++month) {
        for (int day = 1; day <= monthDays[month - 1] && written < holidays; ++day, ++written) {
            text += std::to_string(day) + '.' + std::to_string(month) + "=\"Feiertag " +
                    std::to_string(written) + "\"\n";
        }
    }
    for (; written < holidays; ++written) {
        text +=
            "Notiz " + std::to_string(written) + "=\"Eintrag " + std::to_string(written) + "\"\n";
    }
    if (otherLines > 0) {
        text += "\n[Fremd]\n";
        for (std::int64_t line = 0; line < otherLines; ++line) {
            text += "Zeile" + std::to_string(line) + "=\"Wert " + std::to_string(line) + "\"\n";
        }
    }
    QFile file(QString::fromStdString(ProfilePath()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "cannot write %s\n", ProfilePath().c_str());
    }
}

// Lets the window system do what is pending (deferred deletions among it).
void DispatchPending() {
    QMSG message;
    while (WinPeekMsg(0, &message, 0, 0, 0, PM_REMOVE) != FALSE) {
        WinDispatchMsg(0, &message);
    }
}

void BM_ProfileHolidayKeys(benchmark::State& state) {
    WriteProfile(state.range(0), 0);
    const std::string path = ProfilePath();
    for (auto _ : state) {
        const HINI profile = PrfOpenProfile(0, path.c_str());
        std::size_t bytes = 0;
        for (const std::string& key : QueryProfileKeys(profile, HolidaysApplication.data())) {
            bytes += QueryProfileText(profile, HolidaysApplication.data(), key.c_str())
                         .value_or(std::string())
                         .size();
        }
        PrfCloseProfile(profile);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProfileHolidayKeys)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The parse alone, as at every start: a full year of holidays among N other lines, from text.
void BM_ParseProfileText(benchmark::State& state) {
    WriteProfile(fullYear, state.range(0));
    QFile file(QString::fromStdString(ProfilePath()));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the profile cannot be read");
        return;
    }
    const std::string text = file.readAll().toStdString();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseProfileText(text));
    }
    state.SetItemsProcessed(state.iterations() * (fullYear + state.range(0)));
}
BENCHMARK(BM_ParseProfileText)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FillHolidaysPage(benchmark::State& state) {
    WriteProfile(state.range(0), 0);
    for (auto _ : state) {
        const HWND page = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogFeiertage, 0,
                                     HolidaysPageDialogId, nullptr);
        WinDestroyWindow(page);
        DispatchPending();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillHolidaysPage)
    ->Arg(10)
    ->Arg(366)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void OpenAndCloseNotebook(benchmark::State& state) {
    for (auto _ : state) {
        const HWND notebook = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogNotebook, 0,
                                         TabbedNotebookDialogId, nullptr);
        WinDestroyWindow(notebook);
        DispatchPending();
    }
}

void BM_OpenNotebookWithHolidays(benchmark::State& state) {
    WriteProfile(state.range(0), 0);
    OpenAndCloseNotebook(state);
}
BENCHMARK(BM_OpenNotebookWithHolidays)
    ->Arg(10)
    ->Arg(366)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_OpenNotebookYearAmongOtherLines(benchmark::State& state) {
    WriteProfile(fullYear, state.range(0));
    OpenAndCloseNotebook(state);
}
BENCHMARK(BM_OpenNotebookYearAmongOtherLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Keeps the CPU time per iteration of every run, by name ("BM_FillHolidaysPage/1000").
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                milliseconds[run.benchmark_name()] =
                    run.cpu_accumulated_time * 1e3 / static_cast<double>(run.iterations);
            }
        }
    }

    void PrintGrowth() const {
        std::printf("\nGrowth (CPU per iteration against the smallest size of each family; a "
                    "linear cost grows as the size does):\n");
        const auto print = [this](const char* family, const std::vector<int>& sizes, int base) {
            const auto first = milliseconds.find(Name(family, base));
            if (first == milliseconds.end()) {
                return;
            }
            for (const int size : sizes) {
                const auto found = milliseconds.find(Name(family, size));
                if (found == milliseconds.end()) {
                    continue;
                }
                std::printf(
                    "  %-36s %6d: %9.3f ms  %7.2fx for %.0fx the size  (%.2f us per line)\n",
                    family, size, found->second, found->second / first->second,
                    static_cast<double>(size) / base, found->second * 1e3 / size);
            }
        };
        print("BM_ProfileHolidayKeys", {10, 1000, 10000}, 10);
        print("BM_FillHolidaysPage", {10, 366, 1000, 10000}, 10);
        print("BM_OpenNotebookWithHolidays", {10, 366, 1000, 10000}, 10);
        print("BM_OpenNotebookYearAmongOtherLines", {1000, 10000}, 1000);
        print("BM_ParseProfileText", {1000, 10000}, 1000);

        const auto ten = milliseconds.find(Name("BM_OpenNotebookWithHolidays", 10));
        if (ten == milliseconds.end()) {
            return;
        }
        std::printf("\nGoal: opening the notebook within 1.5x of 10 holidays (%.3f ms)\n",
                    ten->second);
        const auto judge = [&](const std::string& name, const char* what) {
            const auto found = milliseconds.find(name);
            if (found == milliseconds.end()) {
                return;
            }
            const double ratio = found->second / ten->second;
            std::printf("  goal %s %-44s %9.3f ms = %.2fx\n",
                        ratio <= 1.5 ? "met:   " : "missed:", what, found->second, ratio);
        };
        judge(Name("BM_OpenNotebookWithHolidays", 366), "a full year of holidays");
        judge(Name("BM_OpenNotebookYearAmongOtherLines", 10000),
              "a full year among 10,000 other lines");
        judge(Name("BM_OpenNotebookWithHolidays", 1000), "1,000 holiday keys");
        judge(Name("BM_OpenNotebookWithHolidays", 10000), "10,000 holiday keys");
    }

private:
    static std::string Name(const char* family, int size) {
        return std::string(family) + "/" + std::to_string(size);
    }

    std::map<std::string, double> milliseconds;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    const QTemporaryDir directory;
    if (!directory.isValid()) {
        std::fprintf(stderr, "no temporary directory\n");
        return 1;
    }
    ProfileDirectory() = directory.path().toStdString();
    // The profile and drive C live in the temporary directory; nothing else of the machine is
    // replaced.
    MachineSeam seam = RealMachineSeam();
    seam.executablePath = [] { return ProfileDirectory() + "/kavoli"; };
    seam.driveDirectory = [](ULONG) -> std::optional<std::string> { return ProfileDirectory(); };
    const MachineSeamOverride machine(std::move(seam));

    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (hab == 0 || hmq == 0) {
        std::fprintf(stderr, "no window system\n");
        return 1;
    }
    RegisterKavoliResources();

    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    benchmark::Shutdown();

    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
