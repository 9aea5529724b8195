/*
 * Converts byte strings into what fixed-size buffers and Qt need, cutting on bytes for the buffers
 * and replacing markers on decoded UTF-16.
 */
#include "PmText.h"

#include <cstring>

LONG CopyTextToBuffer(std::string_view text, LONG cchMax, char* buffer) {
    if (buffer == nullptr || cchMax < 1) {
        return 0;
    }
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(cchMax - 1));
    // Never end inside a character: step back over continuation bytes of a cut sequence.
    if (length < text.size()) {
        // With "aä" (3 bytes) and cchMax 3, length starts at 2; text[2] is the second byte of "ä",
        // so length drops to 1 and only "a" is copied.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<LONG>(length);
}

std::string TextFromBytes(const char* bytes, std::size_t length) {
    if (bytes == nullptr) {
        return {};
    }
    const void* zero = std::memchr(bytes, 0, length);
    // A field filled to its last byte has no zero; length then bounds the read.
    const std::size_t size =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : length;
    return std::string(bytes, size);
}

QString MnemonicTextForQt(std::string_view text) {
    QString result;
    const QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    result.reserve(source.size());
    for (QChar c : source) {
        // A single pass over the source keeps an '&' made from '~' from being doubled.
        if (c == QLatin1Char('&')) {
            result += QStringLiteral("&&");
        } else if (c == QLatin1Char('~')) {
            result += QLatin1Char('&');
        } else {
            result += c;
        }
    }
    return result;
}

QString PlainTextForQt(std::string_view text) {
    QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    result.remove(QLatin1Char('~'));
    return result;
}
