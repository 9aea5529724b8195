// The profile operations: round trips, missing keys, sizes, string reads, key lists, handles.
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"
#include "tests/platform/prf/ProfileTestSupport.h"
#include "tests/support/OrdinaryUser.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// For a string, bytes leaves out the terminating zero, which DataRead adds for comparisons.
struct StoredValue {
    const char* app;
    std::string key;
    bool isString;
    std::string bytes;
};

// Names and values that must survive the file: blanks at the ends, separators of the INI form,
// line breaks, escapes, quotes, non-ASCII text, bytes that are not UTF-8, zero bytes.
const std::vector<StoredValue>& TrickyValues() {
    // Binary values carry an explicit length, since a zero byte would otherwise end them early.
    // "Platz" and "platz" stand in the same application to show that keys differ by case. "Leer"
    // is data of no bytes, while "LeererText" is a string that still stores its terminator.
    static const std::vector<StoredValue> values = {
        {"Einstellung", "InitStr", true, " %F, %t. %B %J %H:%M  %W. Woche %Y. Tag "},
        {"Einstellung", "FontNameSize", true, "10.Helv"},
        {"Einstellung", "Platz", false, std::string("\x14\0\0\0\x0a\0\0\0", 8)},
        {"Einstellung", "FGColor", false, std::string("\xff\x80\0", 3)},
        {"Einstellung", "Leer", false, std::string()},
        {"Einstellung", "platz", true, "kleingeschrieben"},
        {"Einstellung", "LeererText", true, ""},
        {"Feiertage", "24.12", true, "Heiligabend"},
        {"Feiertage", "3.10", true, "Tag der Deutschen Einheit"},
        {"Feiertage", "1.3", true, "Mär \"Zitat\" C:\\Pfad\\ und\nzweite Zeile\r\tTab"},
        {"Sonder", "a=b", true, "= am Anfang"},
        {"Sonder", "Zeile\numbruch", true, "x"},
        {"Sonder", "[Kopf]", true, "[nicht ein Abschnitt]"},
        {"Sonder", ";kein Kommentar", true, "#auch nicht"},
        {"Sonder", "#hex", true, "#hex 00"},
        {"Sonder", " Rand ", true, "  "},
        {"Sonder", "back\\slash", true, "\\x41"},
        {"Sonder", "Bytes\xff", true, "\xfe\xc3(kein UTF-8)"},
        {"A/B\\C", "x/y", true, "Schrägstriche"},
        {"Ab]schnitt=[", "k", false, std::string("\0", 1)},
        {"Ünïcødé", "Schlüssel", true, "Wert"},
    };
    return values;
}

// What a data read returns: a string comes back with its zero, so "10.Helv" with 7 characters
// gives 8 bytes.
std::string DataRead(const StoredValue& value) {
    return value.isString ? value.bytes + '\0' : value.bytes;
}

class PrfProfileTest : public ProfileDirectory {};

TEST_F(PrfProfileTest, ValuesRoundTripThroughTheFile) {
    const std::string path = PathOf("Kavoli.ini");
    {
        // The inner block closes this handle before the file is copied.
        ProfileHandle profile(path);
        ASSERT_NE(profile, 0u);
        for (const StoredValue& value : TrickyValues()) {
            // Empty data is passed as a valid pointer with size 0. A null pointer would delete the
            // key instead, as KeyListsEndWithTwoZeros shows.
            const BOOL written =
                value.isString
                    ? PrfWriteProfileString(profile, value.app, value.key.c_str(),
                                            value.bytes.c_str())
                    : PrfWriteProfileData(profile, value.app, value.key.c_str(), value.bytes.data(),
                                          static_cast<ULONG>(value.bytes.size()));
            EXPECT_EQ(written, TRUE) << value.key;
        }
    }
    // Read back through a copy, so that the values come from the text on disk.
    ProfileHandle copy(CopyOf(path, "copy.ini"));
    for (const StoredValue& value : TrickyValues()) {
        SCOPED_TRACE(value.key);
        const std::string expected = DataRead(value);
        // The buffer has exactly the expected size, because a data read with another size fails.
        std::string buffer(expected.size(), '?');
        ULONG size = static_cast<ULONG>(expected.size());
        ASSERT_EQ(PrfQueryProfileData(copy, value.app, value.key.c_str(), buffer.data(), &size),
                  TRUE);
        EXPECT_EQ(buffer, expected);
        if (value.isString) {
            EXPECT_EQ(QueryProfileText(copy, value.app, value.key.c_str()), value.bytes);
        }
    }
    // One line per key, a header per application (six), a blank line between applications.
    const QByteArray text = ReadBytes(path);
    // 21 values, 6 headers and 5 blank lines make 32 line ends. A line break inside a key or value
    // has to be escaped, or the count would be higher.
    EXPECT_EQ(text.count('\n'), static_cast<qsizetype>(TrickyValues().size() + 6 + 5));
    // Decoding replaces invalid bytes, so the round trip is equal only if the file is valid UTF-8.
    // Stored bytes such as 0xff must therefore be written in escaped form.
    EXPECT_TRUE(QString::fromUtf8(text).toUtf8() == text) << "the file is UTF-8";
}

TEST_F(PrfProfileTest, DataReadsNeedTheStoredSize) {
    ProfileHandle profile(PathOf("Kavoli.ini"));
    // A pair of LONGs is stored as 8 bytes, and so is "10.Helv" with its terminator.
    WriteProfileLongPair(profile, "Einstellung", "Platz", {20, -10});
    PrfWriteProfileString(profile, "Einstellung", "FontNameSize", "10.Helv");

    struct Read {
        const char* key;
        ULONG size;
        BOOL found;
    };
    // Only the exact size succeeds: for the 8 bytes of "Platz", the sizes 4, 9 and 0 all fail.
    // "platz" fails despite the right size, because it is another key.
    constexpr std::array reads = {
        Read{"Platz", 8, TRUE},  Read{"Platz", 4, FALSE},       Read{"Platz", 9, FALSE},
        Read{"Platz", 0, FALSE}, Read{"FontNameSize", 8, TRUE}, Read{"FontNameSize", 7, FALSE},
        Read{"Fehlt", 4, FALSE}, Read{"platz", 8, FALSE},
    };
    for (const Read& read : reads) {
        std::array<char, 16> buffer{};
        buffer.fill('?');
        ULONG size = read.size;
        EXPECT_EQ(PrfQueryProfileData(profile, "Einstellung", read.key, buffer.data(), &size),
                  read.found)
            << read.key << " " << read.size;
        // The size is left as the caller set it, even when the read fails, so it does not report
        // the stored size. PrfQueryProfileSize does that.
        EXPECT_EQ(size, read.size);
        if (read.found == FALSE) {
            EXPECT_EQ(buffer[0], '?') << "the buffer stays untouched";
        }
    }
    EXPECT_EQ(QueryProfileLongPair(profile, "Einstellung", "Platz"),
              (std::array<LONG, 2>{20, -10}));
    // A single LONG is 4 bytes, so reading the 8-byte pair as one gives no value rather than its
    // first half.
    EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Platz"), std::nullopt);
    ULONG size = 0;
    EXPECT_EQ(PrfQueryProfileSize(profile, "Einstellung", "FontNameSize", &size), TRUE);
    // 7 characters and the terminator.
    EXPECT_EQ(size, 8u);
}

// The returned count includes the terminating zero, which separates an existing empty text (1)
// from a missing key without a default (0).
TEST_F(PrfProfileTest, StringReadsCountTheTerminator) {
    ProfileHandle profile(PathOf("Kavoli.ini"));
    PrfWriteProfileString(profile, "Einstellung", "FontNameSize", "10.Helv");
    PrfWriteProfileString(profile, "Feiertage", "1.5", "");
    PrfWriteProfileString(profile, "Feiertage", "2.5", "Mär");
    PrfWriteProfileData(profile, "Einstellung", "Daten", "ab\0cd", 5);

    struct Read {
        const char* app;
        const char* key;
        const char* defaultText;
        ULONG bufferSize;
        ULONG count;
        std::string text;
    };
    // With 4 bytes "10.Helv" is cut to "10." and its zero, count 4. A default is cut in the same
    // way: 3 bytes leave "10". "Mär" takes 4 bytes in UTF-8, so a buffer of 3 has room for "M" and
    // half of the ä; the half is dropped and the count is 2. Data read as a string ends at its
    // first zero, so "ab\0cd" gives "ab" and 3.
    const std::vector<Read> reads = {
        {"Einstellung", "FontNameSize", "x", 260, 8, "10.Helv"},
        {"Einstellung", "FontNameSize", nullptr, 4, 4, "10."},
        {"Einstellung", "FontNameSize", nullptr, 1, 1, ""},
        {"Einstellung", "Fehlt", "10.Helv", 260, 8, "10.Helv"},
        {"Einstellung", "Fehlt", "10.Helv", 3, 3, "10"},
        {"Einstellung", "Fehlt", nullptr, 260, 0, ""},
        {"Einstellung", "Fehlt", "", 260, 1, ""},
        {"Feiertage", "1.5", nullptr, 260, 1, ""}, // exists, even with an empty text
        {"Feiertage", "2.5", nullptr, 260, 5, "Mär"},
        {"Feiertage", "2.5", nullptr, 3, 2, "M"}, // never half a character
        {"Feiertage", "2.5", nullptr, 4, 4, "Mä"},
        {"Einstellung", "Daten", nullptr, 260, 3, "ab"},
        {"Fehlt", "FontNameSize", "d", 260, 2, "d"},
    };
    for (const Read& read : reads) {
        // The '?' filling exposes a missing terminator, even where the count is 0 and the text
        // must still come back empty.
        std::string buffer(read.bufferSize, '?');
        const ULONG count = PrfQueryProfileString(profile, read.app, read.key, read.defaultText,
                                                  buffer.data(), read.bufferSize);
        EXPECT_EQ(count, read.count) << read.key << " in " << read.bufferSize;
        EXPECT_EQ(std::string(buffer.c_str()), read.text) << read.key << " in " << read.bufferSize;
    }
}

TEST_F(PrfProfileTest, KeyListsEndWithTwoZeros) {
    ProfileHandle profile(PathOf("Kavoli.ini"));
    // Written out of order on purpose, since the list comes back sorted as text, with "24.12"
    // before "3.10".
    for (const char* key : {"24.12", "3.10", "1.1"}) {
        PrfWriteProfileString(profile, "Feiertage", key, "Name");
    }
    PrfWriteProfileString(profile, "Einstellung", "InitStr", "%H");

    std::array<char, 4096> buffer{};
    buffer.fill('?');
    // 4 + 6 + 5 bytes for the names with their zeros and 1 for the closing zero make 16. The
    // length is given because the literal contains zeros.
    const std::string expected("1.1\0"
                               "24.12\0"
                               "3.10\0\0",
                               16);
    EXPECT_EQ(PrfQueryProfileString(profile, "Feiertage", nullptr, nullptr, buffer.data(),
                                    static_cast<ULONG>(buffer.size())),
              16u);
    EXPECT_EQ(std::string(buffer.data(), 16), expected);
    // Without a key the size query measures the whole name list, closing zero included, so a
    // caller can allocate the buffer from it.
    ULONG size = 0;
    EXPECT_EQ(PrfQueryProfileSize(profile, "Feiertage", nullptr, &size), TRUE);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(QueryProfileKeys(profile, "Feiertage"),
              (std::vector<std::string>{"1.1", "24.12", "3.10"}));

    // A buffer too small for all names ends the list before the first that does not fit.
    buffer.fill('?');
    // "1.1" takes 4 bytes. "24.12" would need 6 more and the closing zero 1, which is 11 and
    // exceeds 10, so the list ends after 4 + 1 = 5 bytes.
    EXPECT_EQ(PrfQueryProfileString(profile, "Feiertage", nullptr, nullptr, buffer.data(), 10), 5u);
    EXPECT_EQ(std::string(buffer.data(), 5), std::string("1.1\0\0", 5));

    buffer.fill('?');
    // An application without keys gives count 0 and two zeros in the buffer. The default text is
    // not used for lists.
    EXPECT_EQ(PrfQueryProfileString(profile, "Leer", nullptr, "default", buffer.data(), 100), 0u);
    EXPECT_EQ(std::string(buffer.data(), 2), std::string("\0\0", 2));

    buffer.fill('?');
    // Without an application the names of the applications are listed: 12 + 10 + 1 = 23 bytes.
    EXPECT_EQ(PrfQueryProfileString(profile, nullptr, nullptr, nullptr, buffer.data(), 100), 23u);
    EXPECT_EQ(std::string(buffer.data(), 23), std::string("Einstellung\0Feiertage\0\0", 23));

    // Deleting keys takes them out of the list.
    PrfWriteProfileString(profile, "Feiertage", "24.12", nullptr);
    // Null data deletes a key just as a null string does.
    PrfWriteProfileData(profile, "Feiertage", "1.1", nullptr, 0);
    EXPECT_EQ(QueryProfileKeys(profile, "Feiertage"), std::vector<std::string>{"3.10"});
}

TEST_F(PrfProfileTest, EveryHandleSeesEveryWriteAtOnce) {
    const std::string path = PathOf("Kavoli.ini");
    ProfileHandle clock(path);
    ProfileHandle page(path);
    // A different spelling of the same path has to lead to the same shared contents.
    ProfileHandle otherSpelling(PathOf("./Kavoli.ini"));
    // The handles differ although the file is the same, so each can be closed on its own.
    ASSERT_NE(clock, page);

    PrfWriteProfileString(page, "Feiertage", "24.12", "Heiligabend");
    EXPECT_EQ(QueryProfileText(clock, "Feiertage", "24.12"), "Heiligabend");
    EXPECT_EQ(QueryProfileText(otherSpelling, "Feiertage", "24.12"), "Heiligabend");

    WriteProfileLong(clock, "Einstellung", "Sommerzeit", 3600);
    EXPECT_EQ(QueryProfileLong(page, "Einstellung", "Sommerzeit"), 3600);
    // A stored 0 is a value and must not read like a missing key.
    WriteProfileLong(page, "Einstellung", "Sommerzeit", 0);
    EXPECT_EQ(QueryProfileLong(clock, "Einstellung", "Sommerzeit"), 0);

    PrfWriteProfileString(clock, "Feiertage", "24.12", nullptr);
    EXPECT_EQ(QueryProfileText(page, "Feiertage", "24.12"), std::nullopt);

    // Also a profile opened after the writes, and a handle closed meanwhile fails from then on.
    EXPECT_EQ(PrfCloseProfile(page), TRUE);
    // The key still exists, as the read through the later handle shows, so the missing value comes
    // from the closed handle alone.
    EXPECT_EQ(QueryProfileLong(page, "Einstellung", "Sommerzeit"), std::nullopt);
    ProfileHandle later(path);
    EXPECT_EQ(QueryProfileLong(later, "Einstellung", "Sommerzeit"), 0);
    // Closing a handle a second time is refused.
    EXPECT_EQ(PrfCloseProfile(page), FALSE);
}

TEST_F(PrfProfileTest, AProfileThatCannotBeOpenedFailsEveryCall) {
    // The first path lies in a directory that does not exist.
    const std::vector<std::string> unusable = {PathOf("fehlt/Kavoli.ini"), PathOf(""), ""};
    for (const std::string& path : unusable) {
        SCOPED_TRACE(path);
        ProfileHandle profile(path);
        // A failed open gives handle 0, and the calls below are made with it: writes return FALSE
        // and typed reads give no value.
        EXPECT_EQ(profile, 0u);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 3), FALSE);
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), std::nullopt);
        std::array<char, 32> buffer{};
        // A string read still delivers its default, 7 characters and the zero, so a program
        // without a profile runs on its defaults.
        EXPECT_EQ(PrfQueryProfileString(profile, "Einstellung", "FontNameSize", "10.Helv",
                                        buffer.data(), static_cast<ULONG>(buffer.size())),
                  8u);
        EXPECT_STREQ(buffer.data(), "10.Helv");
        EXPECT_EQ(PrfQueryProfileString(profile, "Einstellung", nullptr, nullptr, buffer.data(),
                                        static_cast<ULONG>(buffer.size())),
                  0u);
    }
    // The failed open must not create the missing directory.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("fehlt"))));
}

TEST_F(PrfProfileTest, OpeningCreatesTheFileAndKeepsWhatIsThere) {
    const std::string path = PathOf("Kavoli.ini");
    {
        ProfileHandle profile(path);
        ASSERT_NE(profile, 0u);
        // The file exists as soon as the profile is opened, before anything is written.
        EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
        EXPECT_TRUE(IsProfileWritable(path.c_str()));
        PrfWriteProfileString(profile, "Einstellung", "FontNameSize", "12.Courier");
    }
    ProfileHandle again(path);
    EXPECT_EQ(QueryProfileText(again, "Einstellung", "FontNameSize"), "12.Courier");
    EXPECT_FALSE(IsProfileWritable(PathOf("fehlt/Kavoli.ini").c_str()));
    // A directory is not a writable profile, even though files can be created in it.
    EXPECT_FALSE(IsProfileWritable(directory.path().toStdString().c_str()));
}

TEST_F(PrfProfileTest, AReadOnlyProfileIsReadAndNeverChanged) {
    const std::string path = PathOf("Kavoli.ini");
    // The number is stored as hex bytes with the lowest first, so 03000000 reads as 3.
    const QByteArray text = "[Einstellung]\nPosition=#hex 03000000\n";
    WriteBytes(path, text);
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner);
    // As root the permissions bind only a child that became nobody.
    HandOverToNobody({directory.path().toStdString()});
    RunAsOrdinaryUser([&] {
        // If the file were writable here, the refused writes below could not be tested, so the
        // body stops.
        ASSERT_FALSE(IsProfileWritable(path.c_str()));
        ProfileHandle profile(path);
        ASSERT_NE(profile, 0u);
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3);
        // Both changing a key and adding one fail. The reads that follow show that a refused write
        // does not linger in memory either.
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Position", 4), FALSE);
        EXPECT_EQ(WriteProfileLong(profile, "Einstellung", "Neu", 1), FALSE);
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Position"), 3) << "the write is lost";
        EXPECT_EQ(QueryProfileLong(profile, "Einstellung", "Neu"), std::nullopt);
    });
    // Compares the raw bytes, so even a rewrite with equal values but another layout would show.
    EXPECT_EQ(ReadBytes(path), text);
}

// An application or key that is null or empty cannot be written.
TEST_F(PrfProfileTest, EmptyOrMissingNamesAreRefused) {
    ProfileHandle profile(PathOf("Kavoli.ini"));
    EXPECT_EQ(PrfWriteProfileString(profile, "", "k", "v"), FALSE);
    EXPECT_EQ(PrfWriteProfileString(profile, "a", "", "v"), FALSE);
    EXPECT_EQ(PrfWriteProfileString(profile, nullptr, "k", "v"), FALSE);
    EXPECT_EQ(PrfWriteProfileData(profile, "a", nullptr, "v", 1), FALSE);
    ULONG size = 1;
    char byte = 0;
    EXPECT_EQ(PrfQueryProfileData(profile, "a", "k", nullptr, &size), FALSE);
    EXPECT_EQ(PrfQueryProfileData(profile, "a", "k", &byte, nullptr), FALSE);
    // Opening created an empty file, and the refused writes left no trace in it, not even a header
    // for "a".
    EXPECT_EQ(ReadBytes(PathOf("Kavoli.ini")), QByteArray());
}

} // namespace
