/*
 * Holds the data that leads from a window and an item in it to a help panel. A help table entry
 * names a window, its subtable and a general panel; the subtable then gives a panel for single
 * items. The subtable ids 10 to 13 tie the two functions together and must agree in both.
 */
#include "resources/ResourceParts.h"

#include <initializer_list>

namespace {

// One subtable from runs of item ids that share a panel, in the listed order.
struct PanelItems {
    USHORT panelId;
    // Does not own the ids: the list refers to an array that lives only as long as the braced
    // call, so a PanelItems must not be kept.
    std::initializer_list<USHORT> itemIds;
};

HelpSubtable MakeSubtable(ULONG id, std::initializer_list<PanelItems> runs) {
    HelpSubtable subtable;
    subtable.id = id;
    for (const PanelItems& run : runs) {
        for (const USHORT item : run.itemIds) {
            // The run {94, {600, 611}} would become the entries {600, 94} and {611, 94}.
            subtable.entries.push_back(HelpSubtableEntry{item, run.panelId});
        }
    }
    return subtable;
}

} // namespace

std::vector<HelpTable> ProgramHelpTables() {
    HelpTable table;
    table.id = 1;
    table.entries = {
        HelpTableEntry{1, 10, 90},    // the clock frame
        HelpTableEntry{8100, 12, 90}, // program information
        HelpTableEntry{600, 13, 94},  // moon phases
        HelpTableEntry{200, 11, 95},  // settings notebook, spiral-bound
        HelpTableEntry{1000, 11, 95}, // settings notebook, tabbed
    };
    return {table};
}

// Both notebook windows, 200 and 1000, use subtable 11, so a change there affects both.
std::vector<HelpSubtable> ProgramHelpSubtables() {
    return {
        MakeSubtable(
            10,
            {{90, {1, 2100, 2101, 2102, 2103, 2104, 2400, 2401, 2402, 2403, 2500, 2501, 2600}}}),
        MakeSubtable(11, {{95, {1001}},
                          {111, {3100, 3129, 3132, 3130}},
                          {131, {5100, 5102, 5103, 5104, 5109, 5110, 5111}},
                          {141, {300, 301, 302, 303}},
                          {121, {100, 101, 102, 106, 107, 108, 110, 112}},
                          {171, {400, 401, 402, 403, 405, 408, 409}},
                          {191,
                           {500, 501, 503, 506, 507, 508, 509, 515, 516, 518, 519, 520, 521, 528,
                            502, 504, 527, 553, 558}}}),
        MakeSubtable(12, {{90, {8100, 8106}}}),
        MakeSubtable(13, {{94, {600, 611, 612, 613, 614, 615, 1, 2}}}),
    };
}
