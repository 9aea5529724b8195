// The tone module's exported entry; everything else in the module is hidden.
#include "platform/services/BeepModule.h"
#include "platform/services/BeepPlayer.h"

#include <type_traits>

extern "C" [[gnu::visibility("default")]] void kavoli_play_tone(unsigned frequency,
                                                                unsigned milliseconds) {
    PlayBeep(frequency, milliseconds);
}

// The entry matches the type the clock resolves it as.
static_assert(std::is_same_v<decltype(&kavoli_play_tone), PlayToneEntry>);
