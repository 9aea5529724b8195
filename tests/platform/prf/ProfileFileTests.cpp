// The text on disk: its form, and files edited by hand or damaged.
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"
#include "tests/platform/prf/ProfileTestSupport.h"

#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs the profile functions against real files in a temporary directory and compares both the
// bytes on disk and the values read back. The tests either write through a handle and check the
// text, or lay down a text by hand, open it and check which keys count. A file has to be written
// before its handle is opened. Where a test must know what a save put on disk, it opens a copy
// under a new name, so the values come from parsing. ReadEverything turns a whole profile into one
// map, which lets a test compare the state before and after a save.
class ProfileFileTest : public ProfileDirectory {
protected:
    // Every key of every application with the bytes a data read gives.
    static std::map<std::string, std::string> ReadEverything(HINI profile) {
        // With both names null the query lists the application names, each ended by a zero byte
        // and the list by an empty name. The buffer starts zeroed, so a profile without
        // applications gives an empty map.
        std::map<std::string, std::string> values;
        std::array<char, 4096> apps{};
        PrfQueryProfileString(profile, nullptr, nullptr, nullptr, apps.data(),
                              static_cast<ULONG>(apps.size()));
        // Each step skips the name and its zero byte; the empty name at the end stops the loop.
        for (const char* app = apps.data(); *app != '\0'; app += std::strlen(app) + 1) {
            for (const std::string& key : QueryProfileKeys(profile, app)) {
                ULONG size = 0;
                EXPECT_EQ(PrfQueryProfileSize(profile, app, key.c_str(), &size), TRUE);
                // The size query sets the buffer's length, and the same variable then tells the
                // data read how much room there is.
                std::string bytes(size, '\0');
                EXPECT_EQ(PrfQueryProfileData(profile, app, key.c_str(), bytes.data(), &size),
                          TRUE);
                // Application and key are joined by a bar, so the tests can erase a single entry
                // by a name such as "Feiertage|24.12".
                values[std::string(app) + "|" + key] = bytes;
            }
        }
        return values;
    }
};

// Pins the exact form of a new file. The writes come in mixed order, yet sections and keys come
// out sorted, capitals before small letters, so "a=b" stands last in its section.
TEST_F(ProfileFileTest, TheFileIsReadableText) {
    const std::string path = PathOf("Kavoli.ini");
    {
        // The inner scope closes the handle before the file is compared.
        ProfileHandle profile(path);
        PrfWriteProfileString(profile, "Feiertage", "24.12", "Heiligabend");
        WriteProfileLongPair(profile, "Einstellung", "Platz", {20, 10});
        PrfWriteProfileString(profile, "Einstellung", "InitStr", " %F, \"%t\"\n");
        WriteProfileBytes<3>(profile, "Einstellung", "FGColor", {0x00, 0x80, 0xff});
        WriteProfileLong(profile, "Einstellung", "Sommerzeit", -1);
        PrfWriteProfileString(profile, "Einstellung", "a=b", "Mär");
    }
    // Numbers are stored as their bytes, lowest first: 20 is 0x14 and becomes 14000000, -1 becomes
    // ffffffff. In strings the quotes, backslashes and line feeds are escaped. The equals sign
    // inside a key becomes \x3d, since a plain one would end the key; the umlaut stays as it is.
    EXPECT_EQ(ReadBytes(path).toStdString(), "[Einstellung]\n"
                                             "FGColor=#hex 0080ff\n"
                                             "InitStr=\" %F, \\\"%t\\\"\\n\"\n"
                                             "Platz=#hex 14000000 0a000000\n"
                                             "Sommerzeit=#hex ffffffff\n"
                                             "a\\x3db=\"Mär\"\n"
                                             "\n"
                                             "[Feiertage]\n"
                                             "24.12=\"Heiligabend\"\n");
}

// One file mixes loose but readable spellings with broken lines. A broken line costs only its own
// key, and the lines after it are still read.
TEST_F(ProfileFileTest, HandEditedLinesAreReadOrCountAsMissing) {
    const std::string path = PathOf("Kavoli.ini");
    // The text starts with a UTF-8 byte order mark and mixes both kinds of line end. Its last line
    // breaks off inside a quoted string.
    WriteBytes(path, LiteralBytes("\xEF\xBB\xBF; von Hand bearbeitet\r\n"
                                  "verirrt=\"vor jedem Abschnitt\"\r\n"
                                  "[Einstellung]\r\n"
                                  "  Platz = #hex 14 00 00 00  0A 00 00 00  \r\n"
                                  "Sommerzeit=#hex 100e\n"
                                  "Position=#hex 0300000\n"
                                  "Rahmenstil=#hex zz000000\n"
                                  "AbstandText=#hex 00000000 0000000g\n"
                                  "FontNameSize=\"10.Helv\n"
                                  "InitStr=\"%H:%M\" danach\n"
                                  "Verschiebbar=1\n"
                                  "ohne Gleichheitszeichen\n"
                                  "=\"ohne Schlüssel\"\n"
                                  "Fa\\lsch=\"Escape\"\n"
                                  "Null=\"a\\x00b\"\n"
                                  "BGColor=#hex 102030\n"
                                  "Bin\xC3\x28=\"kein UTF-8\"\n"
                                  "Steuer\x01zeichen=\"x\"\n"
                                  "Ausrichtung=#hex 00040000\n"
                                  "[Feiertage\n"
                                  "1.1=\"Neujahr\"\n"
                                  "[Feiertage]\n"
                                  "24.12 = Heiligabend \n"
                                  "24.12x=\"\\x48\\x65\\u\"\n"
                                  "25.12=\"1. Weihnachtstag\"\n"
                                  "26.12=\"2. Weihn"));
    ProfileHandle profile(path);
    ASSERT_NE(profile, 0u);

    // Blanks around the key, the equals sign and between the hex digits do not count: 14 00 00 00
    // is 20 and 0A 00 00 00 is 10.
    EXPECT_EQ(QueryProfileLongPair(profile, "Einstellung", "Platz"), (std::array<LONG, 2>{20, 10}));
    // The bytes 00 04 00 00, lowest first, are 0x400, which is 1024.
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Ausrichtung"), 1024);
    EXPECT_EQ(QueryProfileBytes<3>(profile, "Einstellung", "BGColor"),
              (std::array<BYTE, 3>{0x10, 0x20, 0x30}));
    // A value without quotes loses the blanks around it.
    EXPECT_EQ(QueryProfileText(profile, "Feiertage", "24.12"), "Heiligabend");
    EXPECT_EQ(QueryProfileText(profile, "Feiertage", "25.12"), "1. Weihnachtstag");
    // Plain text stands for a string: a data read of the number's size fails like a missing key.
    EXPECT_EQ(QueryProfileText(profile, "Einstellung", "Verschiebbar"), "1");
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Verschiebbar"), std::nullopt);

    // Sommerzeit is there with 2 bytes, so a 4-byte read fails; the others cannot be read.
    ULONG size = 0;
    EXPECT_EQ(PrfQueryProfileSize(profile, "Einstellung", "Sommerzeit", &size), TRUE);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Sommerzeit"), std::nullopt);
    // Each of these fails for its own reason: an odd count of hex digits (Position), characters
    // that are not hex (Rahmenstil, AbstandText), a missing closing quote (FontNameSize, 26.12),
    // text after the closing quote (InitStr), an escaped zero byte (Null), a header without its
    // bracket (1.1) and an unknown escape (24.12x).
    const std::vector<std::array<const char*, 2>> missing = {
        {"Einstellung", "Position"},    {"Einstellung", "Rahmenstil"},
        {"Einstellung", "AbstandText"}, {"Einstellung", "FontNameSize"},
        {"Einstellung", "InitStr"},     {"Einstellung", "Null"},
        {"Feiertage", "1.1"},           {"Feiertage", "24.12x"},
        {"Feiertage", "26.12"},
    };
    for (const auto& [app, key] : missing) {
        EXPECT_EQ(PrfQueryProfileSize(profile, app, key, &size), FALSE) << key;
    }
    std::array<char, 300> buffer{};
    // The unreadable key yields the caller's default; the 8 counts the seven characters of
    // "10.Helv" and the zero byte.
    EXPECT_EQ(PrfQueryProfileString(profile, "Einstellung", "FontNameSize", "10.Helv",
                                    buffer.data(), static_cast<ULONG>(buffer.size())),
              8u);
    // The full list also shows that lines with no key, a bad escape, a control character or broken
    // UTF-8 in the name add nothing. 1.1 is absent too: the broken header ends the section before
    // it, so its keys do not slip into Einstellung.
    EXPECT_EQ(QueryProfileKeys(profile, "Einstellung"),
              (std::vector<std::string>{"Ausrichtung", "BGColor", "Platz", "Sommerzeit",
                                        "Verschiebbar"}));
}

// Every line a save does not change comes back byte for byte and in its place: comments,
// lines that cannot be read, text that is not UTF-8, a U+FEFF at the start of a comment.
TEST_F(ProfileFileTest, ASaveKeepsEveryLineItDoesNotChangeByteForByte) {
    const std::string path = PathOf("Kavoli.ini");
    // The literal is split after \x01 because the b of the next word would otherwise be taken as a
    // further hex digit.
    const QByteArray original = LiteralBytes("; Notiz oben\n"
                                             "[Einstellung]\n"
                                             "# Notiz im Abschnitt\n"
                                             "Platz=#hex 0100000002000000\n"
                                             "Tippfehler \"10.Helv\"\n"
                                             "\x00\xff\xfe\x01"
                                             "binär\n"
                                             "\xEF\xBB\xBF; Kommentar mit U+FEFF\n"
                                             "  Sommerzeit = #hex 100e0000  \r\n"
                                             "[Kaputt\\q]\n"
                                             "k=\"v\"\n"
                                             "[Feiertage]\n"
                                             "01.05=\"Maifeier bei M\xfcller\"\n"
                                             "3.10=\"Einheit\"\n");
    WriteBytes(path, original);
    {
        ProfileHandle profile(path);
        // The bytes 10 0e 00 00 are 0x0e10, which is 3600.
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Sommerzeit"), 3600);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 3), TRUE);
    }
    QByteArray expected = original;
    // Position sorts after Platz and before Sommerzeit. It goes directly below the Platz line,
    // ahead of the unreadable lines that follow.
    expected.insert(expected.indexOf("Tippfehler"), "Position=#hex 03000000\n");
    EXPECT_EQ(ReadBytes(path), expected);

    // A changed key is rewritten where it stands, with its line end; a deleted key's lines go.
    {
        ProfileHandle profile(path);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Sommerzeit", 0), TRUE);
        EXPECT_EQ(PrfWriteProfileString(profile, "Feiertage", "3.10", nullptr), TRUE);
    }
    // The rewritten line takes the standard form, without indent or blanks around the equals sign,
    // but keeps its own \r\n in a file that otherwise uses \n.
    expected.replace("  Sommerzeit = #hex 100e0000  \r\n", "Sommerzeit=#hex 00000000\r\n");
    expected.replace("3.10=\"Einheit\"\n", "");
    EXPECT_EQ(ReadBytes(path), expected);

    // Saving again changes nothing but the new key.
    ProfileHandle copy(CopyOf(path, "copy.ini"));
    // The copy has a name not opened before, so this snapshot comes from the saved text.
    const auto before = ReadEverything(copy);
    PrfWriteProfileString(copy, "Feiertage", "24.12", "Heiligabend");
    auto after = ReadEverything(copy);
    // Without the added key both maps must be equal.
    after.erase("Feiertage|24.12");
    EXPECT_EQ(after, before);
    QByteArray withNewKey = expected;
    // 01.05 would sort first, but its line is not valid UTF-8 and does not count as a key. The new
    // line therefore goes right under the header.
    withNewKey.insert(withNewKey.indexOf("01.05="), "24.12=\"Heiligabend\"\n");
    EXPECT_EQ(ReadBytes(PathOf("copy.ini")), withNewKey);
}

// A key that stands twice: the last line counts and is the one rewritten; a deletion removes
// both, so the first never comes back. New sections go in by name, a blank line before them.
TEST_F(ProfileFileTest, DuplicateKeysAndNewSectionsInAHandWrittenFile) {
    const std::string path = PathOf("Kavoli.ini");
    WriteBytes(path, LiteralBytes("[Feiertage]\r\n"
                                  "24.12=\"alt\"\r\n"
                                  "24.12=\"neu\"")); // no line end at the end of the file
    // The handle stays open to the end, so every comparison below shows that a write has reached
    // the disk by the time it returns.
    ProfileHandle profile(path);
    EXPECT_EQ(QueryProfileText(profile, "Feiertage", "24.12"), "neu");
    EXPECT_EQ(PrfWriteProfileString(profile, "Feiertage", "24.12", "Heiligabend"), TRUE);
    // The rewritten last line still has no line end.
    EXPECT_EQ(ReadBytes(path), LiteralBytes("[Feiertage]\r\n"
                                            "24.12=\"alt\"\r\n"
                                            "24.12=\"Heiligabend\""));
    // Zeitzone sorts last and is appended; the line before it must first be given its missing
    // \r\n. Einstellung sorts first and goes to the top, with the blank line after it.
    EXPECT_EQ(WriteProfileLong(profile, "Zeitzone", "Z", 1), TRUE);
    EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "E", 2), TRUE);
    EXPECT_EQ(ReadBytes(path), LiteralBytes("[Einstellung]\r\n"
                                            "E=#hex 02000000\r\n"
                                            "\r\n"
                                            "[Feiertage]\r\n"
                                            "24.12=\"alt\"\r\n"
                                            "24.12=\"Heiligabend\"\r\n"
                                            "\r\n"
                                            "[Zeitzone]\r\n"
                                            "Z=#hex 01000000\r\n"));
    // A null value deletes the key.
    EXPECT_EQ(PrfWriteProfileString(profile, "Feiertage", "24.12", nullptr), TRUE);
    EXPECT_EQ(QueryProfileText(profile, "Feiertage", "24.12"), std::nullopt);
    EXPECT_EQ(ReadBytes(path).indexOf("24.12"), -1);
}

// Damaged files, made by flipping, inserting, deleting and cutting bytes of a good one: reading
// never fails, and a save keeps every key that could be read.
TEST_F(ProfileFileTest, DamagedFilesKeepTheirReadableKeysThroughASave) {
    const std::string good = "[Einstellung]\n"
                             "FontNameSize=\"10.Helv\"\n"
                             "InitStr=\" %F, %t. %B %J %H:%M  %W. Woche %Y. Tag \"\n"
                             "Platz=#hex 14000000 0a000000\n"
                             "Sommerzeit=#hex 100e0000\n"
                             "BGColor=#hex 102030\n"
                             "\n"
                             "[Feiertage]\n"
                             "24.12=\"Heiligabend\"\n"
                             "3.10=\"Tag der Deutschen \\\"Einheit\\\"\"\n";
    // The fixed seed gives the same damage in every run, so a round number in a failure message
    // can be reproduced.
    std::mt19937 random(20240321);
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        const int damages = 1 + static_cast<int>(random() % 6);
        // An earlier cut may have emptied the text, and the modulo below needs a size above zero.
        for (int d = 0; d < damages && !text.empty(); ++d) {
            const std::size_t at = random() % text.size();
            const char byte = static_cast<char>(random() % 256);
            switch (random() % 4) {
            case 0: text[at] = byte; break;
            case 1: text.insert(at, 1, byte); break;
            case 2: text.erase(at, 1); break;
            // Cuts the file at this place; place 0 leaves it empty.
            default: text.resize(at); break;
            }
        }
        // Replaces the damaged text in rounds 0, 50, 100 and so on.
        if (round % 50 == 0) { // now and then pure noise
            text.clear();
            for (int i = 0; i < 2000; ++i) {
                text += static_cast<char>(random() % 256);
            }
        }
        const std::string name = "damaged" + std::to_string(round) + ".ini";
        WriteBytes(PathOf(name), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        ProfileHandle profile(PathOf(name));
        ASSERT_NE(profile, 0u);
        // Has to be taken before the write, as it is the measure for what the save must keep.
        const auto before = ReadEverything(profile);
        ASSERT_EQ(WriteProfileLong(profile, "Einstellung", "Probe", round), TRUE);

        // Reading the copy parses the saved bytes instead of asking the handle that wrote them.
        ProfileHandle copy(CopyOf(PathOf(name), "reread" + std::to_string(round) + ".ini"));
        auto after = ReadEverything(copy);
        EXPECT_EQ(QueryProfileLong(copy, "Einstellung", "Probe"), round);
        after.erase("Einstellung|Probe");
        EXPECT_EQ(after, before) << "round " << round;
        // Only the new key's line was added: every other byte is the damaged file's own.
        const QByteArray saved = ReadBytes(PathOf(name));
        EXPECT_GE(saved.size(), static_cast<qsizetype>(text.size())) << "round " << round;
        EXPECT_NE(saved.indexOf("Probe=#hex"), -1) << "round " << round;
    }
}

} // namespace
