/*
 * Holds one copy of the program's resources and answers lookups by id from it.
 * RegisterProgramResources replaces the whole copy, and the finders return pointers into it, so a
 * pointer found earlier must not be used after another registration.
 */
#include "platform/pm/PmResources.h"

#include "PmText.h"
#include "platform/pm/PmPresParams.h"

#include <algorithm>

namespace {

ProgramResources programResources;

template <typename Record>
const Record* FindById(const std::vector<Record>& records, ULONG id) {
    // The first record with the id wins when two share it; null when there is none.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [id](const Record& record) { return record.id == id; });
    return found != records.end() ? &*found : nullptr;
}

} // namespace

PresParamTemplate FontPresParam(const std::string& fontNameSize) {
    PresParamTemplate param;
    param.id = PP_FONTNAMESIZE;
    param.value.assign(fontNameSize.begin(), fontNameSize.end());
    // The closing zero is part of the value: "8.Helv" is stored as 7 bytes.
    param.value.push_back(0);
    return param;
}

PresParamTemplate ColorPresParam(ULONG id, BYTE red, BYTE green, BYTE blue) {
    // The bytes go in as blue, green, red: red 255, green 128, blue 0 becomes 0, 128, 255.
    return PresParamTemplate{id, {blue, green, red}};
}

void RegisterProgramResources(const ProgramResources& resources) {
    programResources = resources;
}

const ProgramResources& QueryProgramResources() {
    return programResources;
}

const MenuTemplate* FindMenuResource(ULONG id) {
    return FindById(programResources.menus, id);
}

const AcceleratorTable* FindAcceleratorResource(ULONG id) {
    return FindById(programResources.acceleratorTables, id);
}

const DialogTemplate* FindDialogResource(ULONG id) {
    return FindById(programResources.dialogs, id);
}

const BitmapResource* FindBitmapResource(ULONG id) {
    return FindById(programResources.bitmaps, id);
}

const BitmapResource* FindIconResource(ULONG id) {
    return FindById(programResources.icons, id);
}

const HelpTable* FindHelpTableResource(ULONG id) {
    return FindById(programResources.helpTables, id);
}

const HelpSubtable* FindHelpSubtableResource(ULONG id) {
    return FindById(programResources.helpSubtables, id);
}

LONG WinLoadString(HAB /*hab*/, HMODULE hmod, ULONG idString, LONG cchMax, PSZ pchBuffer) {
    // Strings are found under module 0 alone; another module takes the not-found path, which hands
    // over an empty text and returns 0.
    const StringResource* string =
        hmod == 0 ? FindById(programResources.strings, idString) : nullptr;
    if (string == nullptr) {
        CopyTextToBuffer("", cchMax, pchBuffer);
        return 0;
    }
    return CopyTextToBuffer(string->text, cchMax, pchBuffer);
}
