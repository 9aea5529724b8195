// UTF-8 text into callers' buffers and mnemonic markers for Qt. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

#include <QString>
#include <string>
#include <string_view>

// Copies text into a buffer of cchMax bytes: at most cchMax - 1 bytes, never part of a character,
// and a zero. Returns the bytes copied without the zero (0 when cchMax < 1 or buffer is null).
LONG CopyTextToBuffer(std::string_view text, LONG cchMax, char* buffer);

// The text up to its first zero or up to length bytes, whichever comes first.
std::string TextFromBytes(const char* bytes, std::size_t length);

// "~Setzen" -> "&Setzen" ("&" itself doubled), for Qt's mnemonic texts.
QString MnemonicTextForQt(std::string_view text);

// The text without its '~' markers.
QString PlainTextForQt(std::string_view text);
