// Finding and loading the tone module, without sounding a tone.
#include "platform/cp/MachineSeam.h"
#include "platform/services/BeepModuleLoader.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

struct ModulePathCase {
    const char* executable;
    const char* module;
};

TEST(BeepModuleTest, TheModuleLiesBesideAnAbsoluteExecutablePathOnly) {
    constexpr ModulePathCase cases[] = {
        {"/opt/kavoli/bin/kavoli", "/opt/kavoli/bin/libkavoli-beep.so"},
        {"/kavoli", "/libkavoli-beep.so"},
        {"kavoli", ""},     // would search the library path
        {"bin/kavoli", ""}, // would depend on the current directory
        {"", ""},
    };
    for (const ModulePathCase& c : cases) {
        SCOPED_TRACE(c.executable);
        MachineSeam fake;
        fake.executablePath = [&c] { return std::string(c.executable); };
        MachineSeamOverride seam(fake);
        EXPECT_EQ(BeepModulePath(), c.module);
    }
}

TEST(BeepModuleTest, TheBuiltModuleExportsItsEntry) {
    // The tests run from the directory the clock is built into, so the real path is the module's.
    const std::string path = BeepModulePath();
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_NE(LoadBeepModule(path), nullptr);
    // The same file by a relative path is refused: it would be looked up from the current
    // directory.
    const std::string relative = std::filesystem::relative(path).string();
    ASSERT_FALSE(relative.empty());
    EXPECT_EQ(LoadBeepModule(relative), nullptr) << relative;
}

class BeepModuleFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("kavoli-beep-" + std::to_string(getpid()));
};

TEST_F(BeepModuleFileTest, AMissingOrDamagedModuleGivesNoEntry) {
    std::filesystem::create_directories(directory);
    const auto damaged = directory / "libkavoli-beep.so";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(damaged.c_str(), "wb"),
                                                               std::fclose);
    ASSERT_TRUE(file);
    std::fputs("no shared library", file.get());
    std::fflush(file.get());
    EXPECT_EQ(LoadBeepModule(damaged.string()), nullptr);
    EXPECT_EQ(LoadBeepModule((directory / "missing.so").string()), nullptr);
    EXPECT_EQ(LoadBeepModule(""), nullptr);
}

} // namespace
