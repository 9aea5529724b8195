#!/usr/bin/env python3
"""scripts/check-layering.py on small source trees, one include or target link each: which it
lets pass, and that each one it refuses is named by file, line and include (or target) with the
rule's reason."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-layering.py"

# Headers every tree has, so that includes of them name files of the project.
HEADERS = [
    "calendar/CalendarArithmetic.h", "timezone/TzRule.h", "clocktext/ClockText.h",
    "settings/ProfileKeys.h", "moon/MoonAge.h", "platform/cp/DosDateTime.h",
    "platform/pm/PmTypes.h", "resources/Kavoli_Dlg.h", "help/ClockHelp.h",
    "dialogs/SettingsPages.h", "shell/ClockState.h", "tests/support/OrdinaryUser.h",
    "platform/pm/internal/PmSession.h", "platform/pmhelp/internal/HelpLibrary.h",
]

# (the file that includes, the include line, what the check says: None when it passes)
CASES = [
    ("timezone/TzRule.cpp", '#include "calendar/CalendarArithmetic.h"', None),
    ("clocktext/ClockText.cpp", '#include "timezone/TzRule.h"', None),
    ("calendar/HolidayTable.cpp", '#include "platform/cp/DosDateTime.h"', None),
    ("dialogs/PositionPage.cpp", '#include "help/ClockHelp.h"', None),
    ("shell/ClockTick.cpp", '#include "dialogs/SettingsPages.h"', None),
    ("calendar/HolidayTable.cpp", "#include <string_view>", None),
    ("platform/pm/PmGpi.cpp", "#include <QPainter>", None),
    ("tests/shell/ClockTests.cpp", "#include <unistd.h>", None),
    ("platform/pm/PmQueue.cpp", '#include "internal/PmSession.h"', None),
    ("platform/pmhelp/HelpViewer.cpp", '#include "PmSession.h"', None),
    ("tests/pm/PmQueueTests.cpp", '#include "PmSession.h"', None),
    ("fuzz/FuzzHelpLibrary.cpp", '#include "HelpLibrary.h"', None),
    ("calendar/ClockText.cpp", '#include "timezone/TzRule.h"',
     "the calendar is the core's lowest part"),
    ("calendar/ClockText.cpp", '#include "../timezone/TzRule.h"',
     "the calendar is the core's lowest part"),
    ("timezone/DaylightSwitch.cpp", '#include "shell/ClockState.h"',
     "the core includes nothing above it"),
    ("timezone/TzRule.cpp", '#include "clocktext/ClockText.h"',
     "the clock text builds on the time zone"),
    ("settings/SettingsProfile.cpp", '#include "resources/Kavoli_Dlg.h"',
     "the core includes nothing above it"),
    ("dialogs/PositionPage.cpp", '#  include "shell/ClockState.h"',
     "dialogs include nothing of the shell"),
    ("help/ClockHelp.cpp", '#include "dialogs/SettingsPages.h"',
     "the help includes nothing of the dialogs"),
    ("platform/pm/PmQueue.cpp", '#include "settings/ProfileKeys.h"',
     "the platform layer includes nothing above it"),
    ("tools/text/KavoliText.cpp", '#include "tests/support/OrdinaryUser.h"',
     "tools include nothing of the tests"),
    ("calendar/HolidayTable.cpp", "#include <QString>",
     "only platform/ includes headers beyond the C++ standard library"),
    ("shell/ClockTick.cpp", "#include <sys/stat.h>",
     "only platform/ includes headers beyond the C++ standard library"),
    ("moon/MoonAge.cpp", "#include <time.h>",
     "only platform/ includes headers beyond the C++ standard library"),
    ("moon/MoonAge.cpp", '#include "nowhere/Missing.h"', "names no file of the project"),
    ("shell/FrameWindow.cpp", '#include "PmSession.h"', "the window services' internals"),
    ("shell/ClockHelp.cpp", '#include "HelpLibrary.h"', "the help services' internals"),
    ("platform/cp/DosFiles.cpp", '#include "platform/pm/internal/PmSession.h"',
     "the window services' internals"),
]


def run_check(tree):
    return subprocess.run([sys.executable, str(CHECK), str(tree)], capture_output=True,
                          text=True, check=False)


class LayeringCheck(unittest.TestCase):
    def test_each_include_passes_or_is_named_with_its_rule(self):
        for includer, include, refusal in CASES:
            with self.subTest(includer=includer, include=include), \
                    tempfile.TemporaryDirectory() as tree:
                root = Path(tree)
                for header in HEADERS:
                    (root / header).parent.mkdir(parents=True, exist_ok=True)
                    (root / header).write_text("#pragma once\n")
                (root / includer).parent.mkdir(parents=True, exist_ok=True)
                (root / includer).write_text(f"// a source\n{include}\n")
                result = run_check(root)
                if refusal is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    first = result.stdout.splitlines()[0]
                    spelled = include.split("include")[-1].strip()
                    self.assertTrue(first.startswith(f"{includer}:2: #include {spelled}: "),
                                    first)
                    self.assertIn(refusal, first)

    def test_a_circle_of_folders_is_named_with_an_include_of_each_step(self):
        with tempfile.TemporaryDirectory() as tree:
            root = Path(tree)
            files = {
                "timezone/TzRule.h": '#include "moon/MoonAge.h"\n',
                "moon/MoonAge.h": '#include "timezone/TzRule.h"\n',
            }
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            result = run_check(root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("folders include each other in a circle: moon/ -> timezone/ -> moon/",
                          result.stdout)
            self.assertIn('  moon/MoonAge.h:1: #include "timezone/TzRule.h"', result.stdout)
            self.assertIn('  timezone/TzRule.h:1: #include "moon/MoonAge.h"', result.stdout)

    def test_a_link_between_the_folders_targets_keeps_the_same_rules(self):
        lists = {
            "calendar/CMakeLists.txt": "kavoli_library(kavoli_calendar A.cpp)\n",
            "timezone/CMakeLists.txt": "kavoli_library(kavoli_tzrule B.cpp)\n"
                                       "target_link_libraries(kavoli_tzrule PUBLIC\n"
                                       "    kavoli_calendar Qt6::Core)\n",
            "shell/CMakeLists.txt": "kavoli_library(kavoli_clockstate C.cpp)\n",
        }
        for addition, refusal in [
            ("", None),
            ("target_link_libraries(kavoli_calendar PRIVATE kavoli_tzrule)\n",
             "calendar/CMakeLists.txt:2: links kavoli_tzrule (timezone/CMakeLists.txt): "
             "the calendar is the core's lowest part"),
            ("kavoli_library(kavoli_clocktext D.cpp)\n"
             "target_link_libraries(kavoli_clocktext PUBLIC kavoli_calendar\n"
             "    kavoli_clockstate)\n",
             "calendar/CMakeLists.txt:3: links kavoli_clockstate (shell/CMakeLists.txt): "
             "the core includes nothing above it"),
        ]:
            with self.subTest(addition=addition), tempfile.TemporaryDirectory() as tree:
                root = Path(tree)
                for path, text in lists.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text(text)
                with (root / "calendar/CMakeLists.txt").open("a") as calendar:
                    calendar.write(addition)
                result = run_check(root)
                if refusal is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertEqual(result.stdout.splitlines()[0], refusal)


if __name__ == "__main__":
    unittest.main()
