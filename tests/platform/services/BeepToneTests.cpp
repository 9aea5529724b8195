// The samples of a beep, without sounding it.
#include "platform/services/BeepTone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks generated beeps by measuring their samples, and checks how samples are turned into the
// bytes of an output format. Pitch is measured by counting how often the sign changes, which needs
// no reference wave. The limits cover empty, too high and overlong tones, and the encoding test
// feeds one short list of samples through four formats.
int SignChanges(const std::vector<float>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Zero counts as positive, so a wave passing through an exact 0 is counted once.
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            ++changes;
        }
    }
    return changes;
}

// Frequency is in hertz and the sample rate in samples per second.
struct Tone {
    ULONG frequency;
    ULONG milliseconds;
    int sampleRate;
};

TEST(BeepToneTest, TheToneHasItsLengthPitchAndSoftEdges) {
    // For the first tone that means 48 * 200 = 9600 samples and 2 * 1440 * 0.2 = 576 sign changes.
    // The last gives 661.5 samples, rounded down to 661.
    constexpr Tone tones[] = {
        {1440, 200, 48'000}, {440, 200, 44'100}, {37, 1000, 8'000}, {3000, 30, 22'050}};
    for (const Tone& tone : tones) {
        SCOPED_TRACE(tone.frequency);
        const auto samples =
            GenerateBeepSamples(tone.frequency, tone.milliseconds, tone.sampleRate);
        ASSERT_EQ(samples.size(),
                  static_cast<std::size_t>(tone.sampleRate) * tone.milliseconds / 1000);
        // Two sign changes per period.
        const double expected = 2.0 * tone.frequency * tone.milliseconds / 1000.0;
        // The margin of 2 allows for crossings lost or gained at the two ends.
        EXPECT_NEAR(SignChanges(samples), expected, 2.0);
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_GT(*high, 0.2f);
        EXPECT_LT(*low, -0.2f);
        EXPECT_LE(std::max(-*low, *high), 0.5f) << "a moderate level";
        EXPECT_LT(std::fabs(samples.front()), 0.01f) << "starts without a click";
        EXPECT_LT(std::fabs(samples.back()), 0.01f) << "ends without a click";
    }
}

TEST(BeepToneTest, ToneLimits) {
    EXPECT_TRUE(GenerateBeepSamples(1440, 0, 48'000).empty());
    EXPECT_TRUE(GenerateBeepSamples(1440, 200, 0).empty());
    // The rate cannot carry the tone: silence of that length.
    const auto tooHigh = GenerateBeepSamples(30'000, 100, 48'000);
    // 30000 Hz lies above half the rate, 24000; the length is still 100 ms * 48 samples.
    EXPECT_EQ(tooHigh.size(), 4800u);
    EXPECT_TRUE(std::all_of(tooHigh.begin(), tooHigh.end(), [](float s) { return s == 0.0f; }));
    // A very long beep is cut.
    EXPECT_EQ(GenerateBeepSamples(440, 0xFFFFFFFF, 8'000).size(),
              static_cast<std::size_t>(longestBeepMilliseconds) * 8);
}

TEST(BeepToneTest, SamplesTakeTheOutputsFormatOnEveryChannel) {
    // The last value lies outside -1 to 1 and must be clipped, not wrap around.
    const std::vector<float> samples = {0.0f, 0.5f, -1.0f, 2.0f};
    {
        const std::string bytes = EncodePcm(samples, {48'000, 2, PcmSampleFormat::Int16});
        ASSERT_EQ(bytes.size(), samples.size() * 2 * sizeof(std::int16_t));
        std::vector<std::int16_t> values(bytes.size() / 2);
        std::memcpy(values.data(), bytes.data(), bytes.size());
        // Each sample appears once per channel, side by side. 0.5 * 32767 = 16383.5 rounds to
        // 16384, and -1 gives -32767, not -32768.
        EXPECT_EQ(values,
                  (std::vector<std::int16_t>{0, 0, 16384, 16384, -32767, -32767, 32767, 32767}));
    }
    {
        const std::string bytes = EncodePcm(samples, {48'000, 1, PcmSampleFormat::UInt8});
        // Unsigned bytes put silence at 128: 0.5 gives 128 + 64 = 0xc0, -1 gives 1 and the clipped
        // 2.0 gives 255.
        EXPECT_EQ(bytes, std::string("\x80\xc0\x01\xff", 4));
    }
    {
        const std::string bytes = EncodePcm(samples, {48'000, 1, PcmSampleFormat::Float});
        std::vector<float> values(samples.size());
        ASSERT_EQ(bytes.size(), values.size() * sizeof(float));
        std::memcpy(values.data(), bytes.data(), bytes.size());
        EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, -1.0f, 1.0f}));
    }
    {
        const std::string bytes = EncodePcm(samples, {48'000, 3, PcmSampleFormat::Int32});
        EXPECT_EQ(bytes.size(), samples.size() * 3 * sizeof(std::int32_t));
        std::int32_t last = 0;
        std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
        // A float cannot hold this number and rounds it to 2147483648, one too many for 32 bits.
        EXPECT_EQ(last, 2147483647);
    }
}

} // namespace
