/*
 * Converts names and values between a profile's raw bytes and the keys and QVariants of QSettings'
 * map. Application and key are encoded one by one and joined with '/', and kept lines get keys of
 * their own beside them. The type of the QVariant alone tells a string from a byte value on the
 * way back.
 */
#include "platform/prf/ProfileMap.h"

#include <QByteArray>

namespace {

QByteArray BytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Percent-encoding in the form EncodeProfileName writes: unreserved characters and %XX only.
bool IsPercentEncoded(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                     c == '-' || c == '.' || c == '_' || c == '~')) {
            return false;
        }
    }
    // An empty name does not count as encoded.
    return !text.isEmpty();
}

} // namespace

QString EncodeProfileName(std::string_view name) {
    // Font/Size becomes Font%2FSize, which leaves '/' free to separate application and key.
    return QString::fromLatin1(BytesOf(name).toPercentEncoding());
}

std::optional<std::string> DecodeProfileName(const QString& encoded) {
    const QByteArray text = encoded.toLatin1();
    if (!IsPercentEncoded(text)) {
        return std::nullopt;
    }
    return QByteArray::fromPercentEncoding(text).toStdString();
}

QString ProfileMapKey(std::string_view app, std::string_view key) {
    return EncodeProfileName(app) + u'/' + EncodeProfileName(key);
}

QString KeptLineMapKey(const QString& encodedGroup, int lineNumber) {
    return encodedGroup + QStringLiteral("/!") +
           QString::number(lineNumber).rightJustified(7, u'0');
}

bool IsKeptLineKey(const QString& encodedKey) {
    return encodedKey.startsWith(u'!');
}

QVariant ProfileStringVariant(std::string_view text) {
    // Latin-1 maps the bytes 0 to 255 to the characters of the same number, so the UTF-8 bytes C3
    // A4 are held as two characters and come back unchanged.
    return QVariant(QString::fromLatin1(BytesOf(text)));
}

QVariant ProfileDataVariant(std::string_view bytes) {
    return QVariant(BytesOf(bytes));
}

std::optional<ProfileValue> ProfileValueFromVariant(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString: return ProfileValue{true, value.toString().toLatin1().toStdString()};
    case QMetaType::QByteArray: return ProfileValue{false, value.toByteArray().toStdString()};
    // Other types have no form in the file, and WriteProfileFile leaves such entries out.
    default: return std::nullopt;
    }
}
