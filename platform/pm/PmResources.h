// The program's resources as records: menus, accelerator tables, dialog templates, strings,
// bitmaps and icons (image file bytes), help tables. The program builds one ProgramResources and
// hands it over with RegisterProgramResources before it loads any of them; HMODULE 0 names it.
#pragma once

#include "platform/pm/PmAccelerators.h"
#include "platform/pm/PmMenus.h"
#include "platform/pm/PmTypes.h"

#include <string>
#include <vector>

struct MenuItemTemplate {
    USHORT id = 0;
    std::string text{}; // UTF-8; '~' marks the mnemonic letter
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;                    // MIA_ bits, for example MIA_DISABLED
    std::vector<MenuItemTemplate> submenu{}; // items of an MIS_SUBMENU item
};

struct MenuTemplate {
    ULONG id = 0;
    std::vector<MenuItemTemplate> items{};
};

struct AcceleratorTable {
    ULONG id = 0;
    std::vector<ACCEL> entries{};
};

// One presentation parameter as WinSetPresParam takes it.
struct PresParamTemplate {
    ULONG id = 0;
    std::vector<BYTE> value{};
};

// A font parameter "10.Helv" (the string with its zero).
PresParamTemplate FontPresParam(const std::string& fontNameSize);
// An RGB colour parameter (PP_FOREGROUNDCOLOR...): stored blue, green, red.
PresParamTemplate ColorPresParam(ULONG id, BYTE red, BYTE green, BYTE blue);

// One window of a dialog template. The first item of a DialogTemplate is the dialog frame, its
// children the controls, created in this order. Positions and sizes are pixels, the lower-left
// corner relative to the parent's lower-left corner (y upwards). windowClass is a WC_ name (or a
// class registered later); controlData goes to WM_CREATE of the control as mp1 when not empty.
struct DialogItemTemplate {
    std::string windowClass{};
    std::string text{};    // UTF-8: title, label ('~' mnemonic), or "#id" of a bitmap for SS_BITMAP
    ULONG style = 0;       // WS_ | class style bits
    ULONG createFlags = 0; // frames only: FCF_TITLEBAR, FCF_SYSMENU, FCF_DLGBORDER...
    USHORT id = 0;
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    std::vector<PresParamTemplate> presParams{};
    std::vector<BYTE> controlData{};
    std::vector<DialogItemTemplate> children{};
    bool openPlace{false}; // frames: no place given; the layer chooses one at the first show
};

struct DialogTemplate {
    ULONG id = 0;
    DialogItemTemplate frame;
};

struct StringResource {
    ULONG id = 0;
    std::string text{}; // UTF-8
};

// Image file bytes that the image readers take (BMP with its file header, PNG, ICO).
struct BitmapResource {
    ULONG id = 0;
    std::vector<BYTE> imageBytes{};
};

using IconResource = BitmapResource;

// Help tables: per window id its subtable and extended-help panel; per subtable the control or
// menu item ids and their panels. Read by the help services.
struct HelpTableEntry {
    USHORT windowId = 0;
    USHORT subtableId = 0;
    USHORT extendedHelpPanel = 0;
};

struct HelpSubtableEntry {
    USHORT itemId = 0;
    USHORT panelId = 0;
};

struct HelpTable {
    ULONG id = 0;
    std::vector<HelpTableEntry> entries{};
};

struct HelpSubtable {
    ULONG id = 0;
    std::vector<HelpSubtableEntry> entries{};
};

struct ProgramResources {
    std::vector<MenuTemplate> menus{};
    std::vector<AcceleratorTable> acceleratorTables{};
    std::vector<DialogTemplate> dialogs{};
    std::vector<StringResource> strings{};
    std::vector<BitmapResource> bitmaps{};
    std::vector<IconResource> icons{};
    std::vector<HelpTable> helpTables{};
    std::vector<HelpSubtable> helpSubtables{};
};

// Replaces the program's resources (a copy is kept).
void RegisterProgramResources(const ProgramResources& resources);

// The program's resources in force (empty before RegisterProgramResources).
const ProgramResources& QueryProgramResources();

// Lookups by id in the program's resources; null when there is none.
const MenuTemplate* FindMenuResource(ULONG id);
const AcceleratorTable* FindAcceleratorResource(ULONG id);
const DialogTemplate* FindDialogResource(ULONG id);
const BitmapResource* FindBitmapResource(ULONG id);
const BitmapResource* FindIconResource(ULONG id);
const HelpTable* FindHelpTableResource(ULONG id);
const HelpSubtable* FindHelpSubtableResource(ULONG id);

// Copies string idString (cut to cchMax - 1 bytes, never inside a character) and a zero; returns
// the bytes copied without the zero, 0 when there is no such string.
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG idString, LONG cchMax, PSZ pchBuffer);
