// The text form of a profile file and the QSettings format that reads and writes it.
//
//   [Einstellung]
//   FontNameSize="10.Helv"
//   Platz=#hex 14000000 0a000000
//
// One section per application, one line per key. Strings stand in double quotes, byte values
// as "#hex" and their bytes in hexadecimal (groups of four), so the size stays visible. Escapes
// \\ \" \n \r \t \xHH keep any byte of names and strings on one line (docs/settings-file.md).
#pragma once

#include <QIODevice>
#include <QSettings>

// Reads the text into the map. It never fails: a line that cannot be read counts as a missing
// key; text lines among them (and comments) are kept in the map and written back by a save,
// binary junk is dropped.
bool ReadProfileFile(QIODevice& device, QSettings::SettingsMap& map);

bool WriteProfileFile(QIODevice& device, const QSettings::SettingsMap& map);

// The format registered with QSettings, which brings the locking of the file, atomic saving
// (temporary file and rename) and one shared copy of each file for all handles of the process.
QSettings::Format ProfileSettingsFormat();
