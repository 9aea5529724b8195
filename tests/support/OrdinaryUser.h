// Runs part of a test as an ordinary user, so that permissions bind also when the tests run as
// root (as in CI): as root the body runs in a child process that has dropped to the user
// "nobody"; as any other user it runs in place. Failures inside the child are printed by it
// and make the parent's check fail.
#pragma once

#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct NobodyIds {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

inline NobodyIds QueryNobody() {
    NobodyIds ids;
    if (const passwd* entry = ::getpwnam("nobody")) {
        ids.uid = entry->pw_uid;
        ids.gid = entry->pw_gid;
    }
    return ids;
}

// Gives the paths (recursively) to nobody when running as root, so that its child owns them.
inline void HandOverToNobody(const std::vector<std::filesystem::path>& paths) {
    if (::geteuid() != 0) {
        return;
    }
    const NobodyIds nobody = QueryNobody();
    for (const auto& path : paths) {
        if (::lchown(path.c_str(), nobody.uid, nobody.gid) != 0) {
            ADD_FAILURE() << "cannot hand " << path << " over to nobody";
        }
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
                ::lchown(entry.path().c_str(), nobody.uid, nobody.gid);
            }
        }
    }
}

inline void RunAsOrdinaryUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    const NobodyIds nobody = QueryNobody();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody.gid, nobody.gid, nobody.gid) != 0 ||
            ::setresuid(nobody.uid, nobody.uid, nobody.uid) != 0) {
            std::fprintf(stderr, "cannot become nobody\n");
            std::_Exit(3);
        }
        body();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as nobody failed (its messages are above)";
}
