// Writes moves into a profile as fast as it can until it is killed: "Platz" holds (n, -n), "Zug"
// holds n, "Text" holds n and a text whose length changes with n, so that saves differ in size.
#include "platform/prf/PrfProfile.h"
#include "platform/prf/ProfileAccess.h"

#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const HINI profile = PrfOpenProfile(0, argv[1]);
    if (profile == 0) {
        return 1;
    }
    LONG move = QueryProfileLong(profile, "Einstellung", "Zug").value_or(0);
    for (;;) {
        ++move;
        WriteProfileLongPair(profile, "Einstellung", "Platz", {move, -move});
        const std::string text =
            std::to_string(move) + ":" + std::string(static_cast<std::size_t>(move % 997), 'x');
        PrfWriteProfileString(profile, "Einstellung", "Text", text.c_str());
        WriteProfileLong(profile, "Einstellung", "Zug", move);
    }
}
