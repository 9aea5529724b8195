// A writer killed at any moment leaves a profile that reads completely: saves are atomic.
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"
#include "tests/platform/prf/ProfileTestSupport.h"

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

std::string HammerPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kavoli_profile_hammer")
        .string();
}

class ProfileCrashTest : public ProfileDirectory {};

TEST_F(ProfileCrashTest, AKilledWriterLeavesACompleteProfile) {
    const std::string path = PathOf("Kavoli.ini");
    std::mt19937 random(4711);
    LONG lastMove = 0;
    for (int kill = 0; kill < 20; ++kill) {
        QProcess hammer;
        hammer.start(QString::fromStdString(HammerPath()), {QString::fromStdString(path)});
        ASSERT_TRUE(hammer.waitForStarted(5000));
        if (kill == 0) { // however slow the machine, the first writer gets its moves saved
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!ReadBytes(path).contains("Zug=") &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 120));
        hammer.kill(); // SIGKILL
        ASSERT_TRUE(hammer.waitForFinished(5000));

        // Read what is on disk through a fresh copy.
        ProfileHandle profile(CopyOf(path, "after" + std::to_string(kill) + ".ini"));
        const auto place = QueryProfileLongPair(profile, "Einstellung", "Platz");
        const auto text = QueryProfileText(profile, "Einstellung", "Text");
        if (!place) { // the first writer may die before its first save
            ASSERT_EQ(lastMove, 0) << "kill " << kill;
            continue;
        }
        SCOPED_TRACE("kill " + std::to_string(kill));
        EXPECT_EQ((*place)[1], -(*place)[0]);
        EXPECT_GE((*place)[0], lastMove) << "a finished save went missing";
        const bool hasMove = QueryProfileLong(profile, "Einstellung", "Zug").has_value();
        EXPECT_EQ(QueryProfileKeys(profile, "Einstellung").size(),
                  1u + (text ? 1u : 0u) + (hasMove ? 1u : 0u));
        lastMove = (*place)[0];
        if (!text) { // killed between the very first two saves
            EXPECT_EQ((*place)[0], 1);
            continue;
        }
        const LONG textMove = std::stoi(*text);
        const std::string expected = std::to_string(textMove) + ":" +
                                     std::string(static_cast<std::size_t>(textMove % 997), 'x');
        EXPECT_EQ(*text, expected);
        EXPECT_TRUE(textMove == (*place)[0] || textMove == (*place)[0] - 1);
    }
    EXPECT_GT(lastMove, 0) << "the writer never saved";

    // Nothing of the killed saves is left once the profile is opened again.
    ProfileHandle again(path);
    for (const auto& entry : std::filesystem::directory_iterator(directory.path().toStdString())) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".Kavoli.ini.") || name.starts_with("Kavoli.ini.kavoli"))
            << name;
    }
}

} // namespace
