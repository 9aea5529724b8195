/*
 * Turns a frequency and a length into one audio stream: picks a format for the default output, has
 * the whole tone generated and encoded in memory, and hands it to a sink that reads it while the
 * event loop runs. Each tone has its own buffer and sink under one parent object, so tones share
 * no state here. The display bell stands in when there is no output or no usable format, or when
 * the sink reports an error other than an underrun.
 */
#include "platform/services/BeepPlayer.h"

#include "platform/services/BeepTone.h"
#include "platform/services/DisplayBell.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// Time past the tone's end after which a sink that never reported its end is let go.
constexpr int releaseGraceMilliseconds = 2000;

// Nothing for a format that EncodePcm cannot write. ChooseFormat tests for this, so PlayBeep may
// dereference the result.
std::optional<PcmSampleFormat> PcmSampleFormatOf(QAudioFormat::SampleFormat sampleFormat) {
    switch (sampleFormat) {
    case QAudioFormat::UInt8: return PcmSampleFormat::UInt8;
    case QAudioFormat::Int16: return PcmSampleFormat::Int16;
    case QAudioFormat::Int32: return PcmSampleFormat::Int32;
    case QAudioFormat::Float: return PcmSampleFormat::Float;
    default: return std::nullopt;
    }
}

// Mono 16-bit at the device's own rate where it takes that, else the device's own format.
std::optional<QAudioFormat> ChooseFormat(const QAudioDevice& device) {
    const QAudioFormat preferred = device.preferredFormat();
    QAudioFormat format;
    // A device that reports no rate (0 or less) is tried at 48,000 Hz.
    format.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : 48'000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format)) {
        return format;
    }
    if (preferred.isValid() && PcmSampleFormatOf(preferred.sampleFormat())) {
        return preferred;
    }
    return std::nullopt;
}

} // namespace

void PlayBeep(ULONG frequency, ULONG milliseconds) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || milliseconds == 0) {
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const auto format = device.isNull() ? std::nullopt : ChooseFormat(device);
    if (!format) {
        RingDisplayBell();
        return;
    }
    const PcmFormat pcm{format->sampleRate(), format->channelCount(),
                        *PcmSampleFormatOf(format->sampleFormat())};
    const std::string bytes =
        EncodePcm(GenerateBeepSamples(frequency, milliseconds, pcm.sampleRate), pcm);

    // Everything of one tone hangs on one object, deleted when the tone has ended.
    auto* tone = new QObject(application);
    auto* source = new QBuffer(tone);
    // QByteArray copies the bytes, so the local string may end before the tone does.
    source->setData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    source->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(device, *format, tone);
    // Connected before start(), so that a state change during the start is seen as well. stop()
    // can lead back into this handler as StoppedState; a second deleteLater() on the same object
    // does no harm.
    QObject::connect(sink, &QAudioSink::stateChanged, tone, [sink, tone](QAudio::State state) {
        if (state == QAudio::IdleState) { // all played
            sink->stop();
            tone->deleteLater();
        } else if (state == QAudio::StoppedState) {
            if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
                RingDisplayBell();
            }
            tone->deleteLater();
        }
    });
    // A 200 ms tone is let go after 2,200 ms at the latest. The limit also keeps the cast to int
    // in range, and with tone as the context the timer does nothing once tone is gone.
    QTimer::singleShot(static_cast<int>(std::min(milliseconds, longestBeepMilliseconds)) +
                           releaseGraceMilliseconds,
                       tone, [tone] { tone->deleteLater(); });
    sink->start(source);
    if (sink->state() == QAudio::StoppedState && sink->error() != QAudio::NoError) {
        RingDisplayBell(); // the output refused the stream
        tone->deleteLater();
    }
}
