// The samples of a beep: a sine tone of a frequency and length, in an audio output's format.
#pragma once

#include "platform/cp/Os2Types.h"

#include <string>
#include <vector>

// Longer beeps are cut to this; the program's beeps last 200 ms.
inline constexpr ULONG longestBeepMilliseconds = 10'000;

enum class PcmSampleFormat { UInt8, Int16, Int32, Float };

struct PcmFormat {
    int sampleRate = 48'000;
    int channelCount = 1;
    PcmSampleFormat sampleFormat = PcmSampleFormat::Int16;
};

// Mono samples in [-1, 1] at a moderate level, faded in and out over a few milliseconds so that
// the tone starts and stops without a click. A frequency the rate cannot carry (at or above half
// the rate) gives silence of that length.
std::vector<float> GenerateBeepSamples(ULONG frequency, ULONG milliseconds, int sampleRate);

// Interleaved samples in the byte form of the format (native byte order), the mono signal on
// every channel.
std::string EncodePcm(const std::vector<float>& samples, const PcmFormat& format);
