// Shared set-up of the help tests: the window system (offscreen) for the whole test process, a
// message queue per test, the executable's directory in a temporary directory, and the help
// tables of the test program.
#pragma once

#include "platform/cp/MachineSeam.h"
#include "platform/pm/Pm.h"
#include "platform/pm/PmSeam.h"
#include "platform/pmhelp/PmHelp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

inline constexpr USHORT testHelpTableId = 1;
inline constexpr ULONG testDialogId = 700;              // in help table 1: subtable 70, extended 95
inline constexpr ULONG testPageId = 720;                // loaded into control 703 of dialog 700
inline constexpr ULONG testUnlistedDialogId = 730;      // not in help table 1
inline constexpr ULONG testMissingPanelsDialogId = 740; // its panels are not in the library

// The help library of the project, as the build copies it beside the executable.
std::string ProjectHelpLibraryText();

// Dialogs 700, 720, 730 and 740, help table 1 and subtables 70 and 74.
ProgramResources HelpTestResources();

class HelpTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Writes a library file beside the (pretended) executable.
    void WriteLibrary(const std::string& name, const std::string& text) const;
    std::string ExecutableDirectory() const;

    // A HELPINIT as the program builds it: help table 1, title "Kavoli", library "Kavoli.hlp".
    HELPINIT ProgramHelpInit();
    // WinCreateHelpInstance with ProgramHelpInit and the project's library in place.
    HWND CreateProgramHelpInstance();

    HelpViewerState ViewerState(HWND instance) const;
    // Dispatches what is queued now and what the window system has delivered.
    void DispatchPending();

    HAB hab = 0;
    HMQ hmq = 0;
    QTemporaryDir directory;
    std::unique_ptr<MachineSeamOverride> machine;
    char title[22] = "Kavoli";
    char libraryName[22] = "Kavoli.hlp";
};
