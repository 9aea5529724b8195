/*
 * Computes a beep as mono floating-point samples and packs them into the bytes an audio output
 * takes. GenerateBeepSamples knows only the rate; EncodePcm then applies the sample type and
 * repeats each sample for every channel. Neither keeps any state between calls.
 */
#include "platform/services/BeepTone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

constexpr double toneLevel = 0.3;
constexpr double fadeSeconds = 0.005;

template <typename Sample>
void AppendSample(std::string& out, Sample sample, int channelCount) {
    char bytes[sizeof(Sample)];
    std::memcpy(bytes, &sample, sizeof(Sample));
    for (int channel = 0; channel < channelCount; ++channel) {
        out.append(bytes, sizeof(Sample));
    }
}

} // namespace

std::vector<float> GenerateBeepSamples(ULONG frequency, ULONG milliseconds, int sampleRate) {
    if (sampleRate <= 0) {
        return {};
    }
    const ULONG length = std::min(milliseconds, longestBeepMilliseconds);
    // Multiplied in 64 bits so that long tones at high rates do not overflow; 200 ms at 48,000 Hz
    // give 9,600 samples.
    const auto count = static_cast<std::size_t>(static_cast<std::uint64_t>(length) *
                                                static_cast<std::uint64_t>(sampleRate) / 1000);
    std::vector<float> samples(count, 0.0f);
    if (frequency == 0 || 2.0 * frequency >= sampleRate) {
        return samples;
    }
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    // The fade lasts 5 ms, 240 samples at 48,000 Hz, or half of a tone too short for two full
    // fades. The lower bound of 1 keeps the division below from dividing by zero.
    const double fadeSamples =
        std::max(1.0, std::min(fadeSeconds * sampleRate, static_cast<double>(count) / 2.0));
    for (std::size_t i = 0; i < count; ++i) {
        // The distance to the nearer end makes both fades mirror each other, with the first and
        // last sample at 0. Inside the loop count is at least 1, so count - 1 - i does not wrap.
        const double fromEdge = static_cast<double>(std::min(i, count - 1 - i));
        const double envelope = std::min(1.0, fromEdge / fadeSamples);
        samples[i] =
            static_cast<float>(toneLevel * envelope * std::sin(step * static_cast<double>(i)));
    }
    return samples;
}

std::string EncodePcm(const std::vector<float>& samples, const PcmFormat& format) {
    std::string out;
    const int channels = std::max(format.channelCount, 1);
    for (const float value : samples) {
        const double sample = std::clamp(static_cast<double>(value), -1.0, 1.0);
        switch (format.sampleFormat) {
        case PcmSampleFormat::UInt8:
            // Unsigned samples have their silence at 128: -1, 0 and 1 become 1, 128 and 255.
            AppendSample(out, static_cast<std::uint8_t>(std::lround(128.0 + sample * 127.0)),
                         channels);
            break;
        case PcmSampleFormat::Int16:
            AppendSample(out, static_cast<std::int16_t>(std::lround(sample * 32767.0)), channels);
            break;
        case PcmSampleFormat::Int32:
            // Scaled in double, because a float would round 2147483647 up to a value outside the
            // 32-bit range.
            AppendSample(out, static_cast<std::int32_t>(std::llround(sample * 2147483647.0)),
                         channels);
            break;
        case PcmSampleFormat::Float: AppendSample(out, static_cast<float>(sample), channels); break;
        }
    }
    return out;
}
