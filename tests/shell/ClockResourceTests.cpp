// The program's resources: menu 2000, accelerator table 1, the string bundle and icon 1.
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"
#include "tests/shell/ClockTestSupport.h"

#include <array>

namespace {

// One expected menu line. A tilde stands before the mnemonic letter, and separators have id 0 and
// no text.
struct MenuRow {
    USHORT id;
    const char* text;
    USHORT style;
    USHORT attribute;
};

// Compares one menu level only; a submenu needs its own call. The size check leaves this function
// on a mismatch, so the loop cannot index past the end of either list.
void ExpectItems(const std::vector<MenuItemTemplate>& items, const std::vector<MenuRow>& rows) {
    ASSERT_EQ(items.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Counts from one, so a failure names the row by its place in the table.
        SCOPED_TRACE(index + 1);
        EXPECT_EQ(items[index].id, rows[index].id);
        EXPECT_EQ(items[index].text, rows[index].text);
        EXPECT_EQ(items[index].style, rows[index].style);
        EXPECT_EQ(items[index].attribute, rows[index].attribute);
    }
}

TEST(ClockResources, PopupMenuAsTheTableGivesIt) {
    const ProgramResources resources = BuildProgramResources();
    // Has to stop the test on failure, because the next statement takes element 0.
    ASSERT_EQ(resources.menus.size(), 1u);
    const MenuTemplate& menu = resources.menus[0];
    EXPECT_EQ(menu.id, 2000u);
    ExpectItems(menu.items, {
                                {2100, "~Einstellungen", MIS_TEXT, 0},
                                {0, "", MIS_SEPARATOR, MIA_DISABLED},
                                {2400, "~Hilfe", MIS_TEXT | MIS_SUBMENU, MIA_DISABLED},
                                {0, "", MIS_SEPARATOR, MIA_DISABLED},
                                {2500, "~Programminfo", MIS_TEXT, 0},
                                {0, "", MIS_SEPARATOR, MIA_DISABLED},
                                {2501, "~Mondphasen", MIS_TEXT, 0},
                                {0, "", MIS_SEPARATOR, MIA_DISABLED},
                                {2600, "~Beenden", MIS_TEXT, 0},
                            });
    // Index 2 is the "~Hilfe" row, third in the table above; the first call did not look at its
    // children.
    ExpectItems(menu.items[2].submenu, {
                                           {2401, "Hilfe ~Inhalt", MIS_TEXT, 0},
                                           {2403, "~Hilfe für Hilfefunktion", MIS_TEXT, 0},
                                       });
}

TEST(ClockResources, AcceleratorTableOfTheFrame) {
    const ProgramResources resources = BuildProgramResources();
    ASSERT_EQ(resources.acceleratorTables.size(), 1u);
    EXPECT_EQ(resources.acceleratorTables[0].id, 1u);
    const std::vector<ACCEL>& entries = resources.acceleratorTables[0].entries;
    // The order counts, as entries are compared by index. AF_VIRTUALKEY makes the key a VK_ code
    // instead of a character. Commands 2600 and 2401 are also the ids of "~Beenden" and "Hilfe
    // ~Inhalt", so the key and the menu item raise the same command.
    const std::array<ACCEL, 4> expected{{
        {AF_VIRTUALKEY | AF_ALT, VK_F4, 2600},
        {AF_VIRTUALKEY | AF_ALT, VK_F7, 2610},
        {AF_VIRTUALKEY | AF_SHIFT, VK_F10, 2620},
        {AF_VIRTUALKEY, VK_F1, 2401},
    }};
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(entries[index].fs, expected[index].fs) << index;
        EXPECT_EQ(entries[index].key, expected[index].key) << index;
        EXPECT_EQ(entries[index].cmd, expected[index].cmd) << index;
    }
}

// Runs on ClockTest because WinLoadString needs the anchor block and the resources that its SetUp
// registers.
TEST_F(ClockTest, StringBundleLoadsByItsIds) {
    std::array<char, 22> buffer{};
    const auto load = [&](ULONG id) {
        // Overwrites the text of the load before, so a call that writes nothing cannot pass with
        // old content.
        buffer.fill('?');
        const LONG length =
            WinLoadString(hab, 0, id, static_cast<LONG>(buffer.size()), buffer.data());
        return std::make_pair(length, std::string(buffer.data()));
    };
    // The length leaves out the terminating zero: "Kavoli" gives 6, "Kavoli.hlp" gives 10.
    EXPECT_EQ(load(100), std::make_pair(LONG{6}, std::string("Kavoli")));
    EXPECT_EQ(load(101), std::make_pair(LONG{10}, std::string("Kavoli.hlp")));
    EXPECT_EQ(load(102), std::make_pair(LONG{6}, std::string("Kavoli")));
    // String resources are bundled by sixteen ids, and 96 to 111 is the bundle around 100. Three
    // of them have text; the other 13 must report length 0.
    for (ULONG id = 96; id <= 111; ++id) {
        if (id < 100 || id > 102) {
            EXPECT_EQ(load(id).first, 0) << id;
        }
    }
    const ProgramResources resources = BuildProgramResources();
    // The empty entries are part of the bundle too: 3 with text and 13 without make 16.
    EXPECT_EQ(resources.strings.size(), 16u);
}

// Width and height from a PNG file's header chunk.
std::pair<ULONG, ULONG> PngSize(const std::vector<BYTE>& png) {
    // Reads four bytes, highest first: 0, 0, 0, 32 gives 32. Each byte is widened to ULONG before
    // its shift, so a high first byte does not overflow a signed int.
    const auto big = [&](std::size_t at) {
        return (ULONG{png[at]} << 24) | (ULONG{png[at + 1]} << 16) | (ULONG{png[at + 2]} << 8) |
               ULONG{png[at + 3]};
    };
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // 16 and the height at 20. The last byte read is 23, so the caller must pass at least 24
    // bytes.
    return {big(16), big(20)};
}

TEST(ClockResources, IconOneIsAPictureOfTheProgramsOwn) {
    const ProgramResources resources = BuildProgramResources();
    ASSERT_EQ(resources.icons.size(), 1u);
    const std::vector<BYTE>& png = resources.icons[0].imageBytes;
    EXPECT_EQ(resources.icons[0].id, 1u);
    // Covers both the eight signature bytes and the offsets that PngSize reads without a check of
    // its own.
    ASSERT_GT(png.size(), 24u);
    const std::array<BYTE, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    EXPECT_EQ(PngSize(png), std::make_pair(ULONG{32}, ULONG{32}));
}

} // namespace
