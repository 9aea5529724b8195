// How the system's own zone treats daylight time, with real zones from the time-zone database
// bound over /etc/localtime for one probe process (a mount namespace of its own, so the
// machine's zone is never touched). Needs the right to make mount namespaces (root).
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr const char* january = "1736942400"; // 2025-01-15 12:00 UTC
constexpr const char* july = "1752580800";    // 2025-07-15 12:00 UTC

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    pclose(pipe);
    return out;
}

// The probe's answers for January and July with zone bound over /etc/localtime.
std::string ProbeWithZone(const std::string& zone) {
    return RunCommand("unshare -m sh -c 'mount --bind /usr/share/zoneinfo/" + zone +
                      " /etc/localtime && exec env -u TZ " KAVOLI_ZONE_PROBE " " + january + " " +
                      july + "' 2>&1");
}

TEST(SystemZone, TellsZonesThatMoveLocalTimeFromZonesWithOneOffset) {
    if (RunCommand("unshare -m true 2>/dev/null && echo yes") != "yes\n") {
        GTEST_SKIP() << "no mount namespace here (needs root)";
    }
    struct Case {
        const char* zone;
        const char* answers; // January, July
    };
    constexpr Case cases[] = {
        {"Etc/UTC", "kept\nkept\n"},
        {"Etc/GMT-1", "kept\nkept\n"},
        {"Asia/Tokyo", "kept\nkept\n"},
        {"Europe/Berlin", "standard\ndaylight\n"},
        // Its winter time is daylight time with a negative save in the database; the offsets
        // decide, so summer counts as daylight time.
        {"Europe/Dublin", "standard\ndaylight\n"},
        {"Australia/Sydney", "daylight\nstandard\n"},
        {"America/New_York", "standard\ndaylight\n"},
    };
    for (const Case& c : cases) {
        if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone)) {
            ADD_FAILURE() << c.zone << " missing: tzdata not installed";
            continue;
        }
        EXPECT_EQ(ProbeWithZone(c.zone), c.answers) << c.zone;
    }
}

} // namespace
