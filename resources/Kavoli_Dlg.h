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

// Settings notebook 200 / 1000: the notebook control and the three push buttons.
inline constexpr USHORT NotebookControlId = 1001;
inline constexpr USHORT NotebookApplyButtonId = 1;    // "~Setzen"
inline constexpr USHORT NotebookCloseButtonId = 2;    // "~Beenden" (DID_CANCEL)
inline constexpr USHORT NotebookHelpButtonId = 10002; // "~Hilfe"
inline constexpr USHORT NotebookHelpTableId = 1;
inline constexpr USHORT PageApplyCommandId = 1; // WM_COMMAND 1: a page applies itself

// The six pages of the notebook, in their order.
inline constexpr ULONG DateTimePageDialogId = 5100;  // "Datum & Zeit"
inline constexpr ULONG TimeZonePageDialogId = 500;   // "Zeitzone"
inline constexpr ULONG DisplayPageDialogId = 3100;   // "Anzeige"
inline constexpr ULONG HolidaysPageDialogId = 300;   // "Feiertage"
inline constexpr ULONG FontColourPageDialogId = 100; // "Schrift & Farbe"
inline constexpr ULONG PositionPageDialogId = 400;   // "Position"

// The page area that both notebook looks give their pages (pixels): every page template is laid
// out for this size, and the notebooks 200 and 1000 are sized so that their page area holds it.
inline constexpr LONG SettingsPageWidth = 680;
inline constexpr LONG SettingsPageHeight = 240;

// Date-and-time page 5100: six numeric spin buttons, group boxes and their labels; its own timer.
inline constexpr USHORT TimeHoursSpinId = 5102;
inline constexpr USHORT TimeMinutesSpinId = 5103;
inline constexpr USHORT TimeSecondsSpinId = 5104;
inline constexpr USHORT DateDaySpinId = 5109;
inline constexpr USHORT DateMonthSpinId = 5110;
inline constexpr USHORT DateYearSpinId = 5111;
inline constexpr USHORT TimeGroupBoxId = 101;     // "Uhrzeit"
inline constexpr USHORT TimeHoursLabelId = 105;   // "Std."
inline constexpr USHORT TimeMinutesLabelId = 106; // "Min."
inline constexpr USHORT TimeSecondsLabelId = 107; // "Sek."
inline constexpr USHORT DateGroupBoxId = 108;     // "Datum"
inline constexpr USHORT DateDayLabelId = 112;     // "Tag"
inline constexpr USHORT DateMonthLabelId = 113;   // "Mon."
inline constexpr USHORT DateYearLabelId = 114;    // "Jahr"
inline constexpr USHORT DateTimePageTimerId = 1001;
inline constexpr ULONG DateTimePageTimerMilliseconds = 1000;

// Time-zone page 500: the zone text, the rule's start and end, the shift and the switch.
inline constexpr USHORT ZoneTextComboId = 501;
inline constexpr USHORT StartWeekSpinId = 506;
inline constexpr USHORT StartDaySpinId = 507; // weekday, or the day with week "keine"
inline constexpr USHORT StartMonthSpinId = 508;
inline constexpr USHORT StartHourSpinId = 516;
inline constexpr USHORT StartMinuteSpinId = 509;
inline constexpr USHORT EndWeekSpinId = 518;
inline constexpr USHORT EndDaySpinId = 519;
inline constexpr USHORT EndMonthSpinId = 520;
inline constexpr USHORT EndHourSpinId = 528;
inline constexpr USHORT EndMinuteSpinId = 521;
inline constexpr USHORT ShiftHoursSpinId = 502; // servant of 504
inline constexpr USHORT ShiftMinutesSpinId = 504;
inline constexpr USHORT AutomaticSwitchCheckId = 503; // "automatische Zeitumstellung"
inline constexpr USHORT ZoneTextLabelId = 550;        // "Name der Zeitzone"
inline constexpr USHORT StartGroupBoxId = 551;        // "Sommerzeitbeginn"
inline constexpr USHORT StartWeekLabelId = 552;
inline constexpr USHORT StartDayLabelId = 553; // "Wochentag" or "Tag"
inline constexpr USHORT StartMonthLabelId = 554;
inline constexpr USHORT StartHourLabelId = 555;
inline constexpr USHORT StartMinuteLabelId = 556;
inline constexpr USHORT EndGroupBoxId = 571; // "Sommerzeitende"
inline constexpr USHORT EndWeekLabelId = 557;
inline constexpr USHORT EndDayLabelId = 558; // "Wochentag" or "Tag"
inline constexpr USHORT EndMonthLabelId = 559;
inline constexpr USHORT EndHourLabelId = 560;
inline constexpr USHORT EndMinuteLabelId = 570;
inline constexpr USHORT ShiftLabelId = 510; // "Zeitverstellung"
inline constexpr USHORT ShiftColonId = 505; // ":" between 502 and 504

// Display page 3100: the format's entry field above the legend of the codes.
inline constexpr USHORT DisplayFormatFieldId = 3129;

// Holidays page 300: day and month (the group box "Datum" 108 and the labels "Tag" 112 and
// "Mon." 113 carry the ids of the date-and-time page's), the list of names in its group box.
// The group box "Feiertag" repeats the day spin button's id 302; the spin button comes first in
// the template, so the id finds the spin button.
inline constexpr USHORT HolidayNameComboId = 301;
inline constexpr USHORT HolidayDaySpinId = 302;
inline constexpr USHORT HolidayMonthSpinId = 303;
inline constexpr USHORT HolidayNameGroupBoxId = 302; // "Feiertag"

// Font-and-colour page 100: the palette buttons, the hints, the frame style and the spacing.
inline constexpr USHORT ColourPaletteButtonId = 101; // "~Farbpalette"
inline constexpr USHORT FontPaletteButtonId = 102;   // "~Schriftartpalette"
inline constexpr USHORT DragDropHintId = 103;
inline constexpr USHORT PaletteButtonsHintId = 104;
inline constexpr USHORT FrameStyleGroupBoxId = 105; // "Rahmenstil"
inline constexpr USHORT FrameNoneButtonId = 106;    // "ohne"
inline constexpr USHORT FrameThinButtonId = 107;    // "schmal"
inline constexpr USHORT FrameDialogButtonId = 108;  // "Dialograhmen"
inline constexpr USHORT SpacingGroupBoxId = 109;    // "Abstand"
inline constexpr USHORT HorizontalSpacingSpinId = 110;
inline constexpr USHORT HorizontalSpacingLabelId = 111; // "hor."
inline constexpr USHORT VerticalSpacingSpinId = 112;
inline constexpr USHORT VerticalSpacingLabelId = 113; // "vert."

// Position page 400: movability, stacking and anchoring.
inline constexpr USHORT StackTopButtonId = 401;    // "immer im Vordergrund"
inline constexpr USHORT StackBottomButtonId = 402; // "immer im Hintergrund"
inline constexpr USHORT StackNoneButtonId = 403;   // "keines"
inline constexpr USHORT StackingGroupBoxId = 404;  // "Position auf der Oberfläche"
inline constexpr USHORT NotMovableCheckId = 405;   // "nicht Verschiebbar"
inline constexpr USHORT AnchorGroupBoxId = 407;    // "Ausrichtung"
inline constexpr USHORT AnchorLeftButtonId = 408;
inline constexpr USHORT AnchorRightButtonId = 409;
inline constexpr USHORT AnchorSampleId = 410; // "05. Juli 2000 17:14"
