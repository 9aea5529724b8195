// A temporary directory for profile files and a handle that closes itself.
#pragma once

#include "platform/prf/PrfProfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

class ProfileHandle {
public:
    explicit ProfileHandle(const std::string& path) : handle(PrfOpenProfile(0, path.c_str())) {}
    ~ProfileHandle() { PrfCloseProfile(handle); }
    ProfileHandle(const ProfileHandle&) = delete;
    ProfileHandle& operator=(const ProfileHandle&) = delete;
    operator HINI() const { return handle; }

private:
    HINI handle;
};

// The bytes of a literal, zero bytes included.
template <std::size_t N>
QByteArray LiteralBytes(const char (&text)[N]) {
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

class ProfileDirectory : public ::testing::Test {
protected:
    // A path in the temporary directory; every test uses its own names.
    std::string PathOf(const std::string& name) const {
        return directory.filePath(QString::fromStdString(name)).toStdString();
    }

    static QByteArray ReadBytes(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteBytes(const std::string& path, const QByteArray& bytes) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A copy of the file under a new name, so that reading it parses what is on disk.
    std::string CopyOf(const std::string& path, const std::string& copyName) const {
        const std::string copy = PathOf(copyName);
        WriteBytes(copy, ReadBytes(path));
        return copy;
    }

    QTemporaryDir directory;
};
