// Resource ids, window ids, command ids and timer ids of the clock.
#pragma once

#include "platform/cp/Os2Types.h"

// Resources of the clock window.
inline constexpr ULONG ClockIconId = 1;             // the frame's icon (FCF_ICON, idResources 1)
inline constexpr ULONG ClockAcceleratorTableId = 1; // the frame's keys (FCF_ACCELTABLE)
inline constexpr ULONG ClockMenuId = 2000;          // the popup menu
inline constexpr ULONG ClockHelpTableId = 1;

// String table: the bundle of ids 96 to 111; the ids not listed are empty strings.
inline constexpr ULONG StringBundleFirstId = 96;
inline constexpr ULONG StringBundleLastId = 111;
inline constexpr ULONG ProgramNameStringId = 100; // "Kavoli"
inline constexpr ULONG HelpLibraryStringId = 101; // "Kavoli.hlp"
inline constexpr ULONG HelpTitleStringId = 102;   // "Kavoli"

// Windows of the clock.
inline constexpr ULONG ClockFrameWindowId = 1; // the help table maps it to the clock's panels
inline constexpr ULONG ClockTextWindowId = 2;  // not FID_CLIENT: the frame has no client

// Items of the popup menu. The separators have no id.
inline constexpr USHORT MenuSettingsId = 2100;    // "~Einstellungen"
inline constexpr USHORT MenuHelpId = 2400;        // "~Hilfe" (submenu)
inline constexpr USHORT MenuHelpIndexId = 2401;   // "Hilfe ~Inhalt", also key F1
inline constexpr USHORT MenuHelpForHelpId = 2403; // "~Hilfe für Hilfefunktion"
inline constexpr USHORT MenuProgramInfoId = 2500; // "~Programminfo"
inline constexpr USHORT MenuMoonPhasesId = 2501;  // "~Mondphasen"
inline constexpr USHORT MenuCloseId = 2600;       // "~Beenden", also Alt+F4

// Commands that only keys give (accelerator table 1, received by the frame).
inline constexpr USHORT KeyMoveClockId = 2610; // Alt+F7
inline constexpr USHORT KeyClockMenuId = 2620; // Shift+F10

// Timer ids on the text window: the platform's one-second tick, and the minute redraw the tick
// posts itself.
inline constexpr USHORT ClockTickTimerId = 1001;
inline constexpr ULONG ClockTickMilliseconds = 1000;
inline constexpr USHORT MinuteRedrawTimerId = 1002;

// Dialogs the clock opens.
inline constexpr ULONG SpiralNotebookDialogId = 200; // settings notebook, minor version below 40
inline constexpr ULONG TabbedNotebookDialogId = 1000;
inline constexpr ULONG MoonPhasesDialogId = 600;
inline constexpr ULONG ProgramInfoDialogId = 8100;

// Pictures.
inline constexpr ULONG InformationBitmapId = 8106; // 400 x 271, program information
inline constexpr LONG InformationBitmapWidth = 400;
inline constexpr LONG InformationBitmapHeight = 271;
inline constexpr ULONG FirstMoonBitmapId = 601; // 601 + MoonPhase: 601 new moon, 602 first
inline constexpr ULONG LastMoonBitmapId = 604;  // quarter, 603 full moon, 604 last quarter
inline constexpr LONG MoonBitmapSize = 32;      // 32 x 32

// Program information dialog 8100: the one picture, a static that shows bitmap 8106.
inline constexpr USHORT ProgramInfoPictureId = 8106;

// Moon-phases dialog 600: row r (0 to 4, top to bottom) is the picture 611 + r beside the date
// line 606 + r; below them the two push buttons.
inline constexpr USHORT MoonRowCount = 5;
inline constexpr USHORT FirstMoonPictureId = 611;
inline constexpr USHORT FirstMoonDateId = 606;
inline constexpr USHORT MoonNextButtonId = 1;  // "~Weiter"
inline constexpr USHORT MoonCloseButtonId = 2; // "~Beenden"

// Help panels the clock and its dialogs ask for.
inline constexpr USHORT ClockHelpPanelId = 90; // also the program information
inline constexpr USHORT MoonPhasesHelpPanelId = 94;
