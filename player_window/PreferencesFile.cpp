#include "PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

namespace preferences {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

QString folder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

struct Reader {
    const QByteArray& bytes;
    qsizetype at = 0;

    void read(qint16& value) {
        if (at + 2 <= bytes.size())
            value = qFromBigEndian<qint16>(bytes.constData() + at);
        at += 2;
    }
    void read(bool& value) {
        if (at + 1 <= bytes.size())
            value = bytes.at(at) != 0;
        at += 1;
    }
};

void append(QByteArray& bytes, qint16 value) {
    char big[2];
    qToBigEndian(value, big);
    bytes.append(big, 2);
}

void append(QByteArray& bytes, bool value) {
    bytes.append(value ? '\1' : '\0');
}

} // namespace

QByteArray encode(const Record& record) {
    QByteArray bytes;
    append(bytes, record.top);
    append(bytes, record.left);
    append(bytes, record.volume);
    append(bytes, record.instrumentRow);
    append(bytes, record.tempo);
    append(bytes, record.repeatRow);
    append(bytes, record.showNotes);
    append(bytes, record.coda);
    append(bytes, record.tonicRow);
    append(bytes, false);
    append(bytes, record.bengaliTitles);
    return bytes;
}

Record decode(const QByteArray& bytes, const Record& fallback) {
    const QByteArray record = bytes.left(kRecordSize);
    Record r = fallback;
    Reader in{record};
    in.read(r.top);
    in.read(r.left);
    in.read(r.volume);
    in.read(r.instrumentRow);
    in.read(r.tempo);
    in.read(r.repeatRow);
    in.read(r.showNotes);
    in.read(r.coda);
    in.read(r.tonicRow);
    bool reserved = false;
    in.read(reserved);
    in.read(r.bengaliTitles);
    return r;
}

QString filePath() {
    return QDir(folder()).filePath(QStringLiteral("Cantivel Preferences"));
}

void setFolder(const QString& path) {
    folderOverride() = path;
}

std::optional<QByteArray> read() {
    const QFileInfo info(filePath());
    if (!info.exists())
        return std::nullopt;
    // A FIFO or device there would keep start-up waiting: only a regular file counts.
    if (!info.isFile())
        return QByteArray();
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(kRecordSize);
}

namespace {

// Some file systems (network ones, or ones that allocate late) report a full
// disk only when the data is synced, so the bytes must be on the disk before
// they replace the old record.
bool syncedToDisk(QFileDevice& file) {
    return fsync(file.handle()) == 0;
}

enum class Replacement { Done, NoTemporaryFile, Failed };

// QSaveFile renames even when its own flush fails, so each step is checked
// here; a temporary file given up on is removed with the QSaveFile.
Replacement writeThroughTemporaryFile(const QByteArray& bytes) {
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return Replacement::NoTemporaryFile;
    if (file.write(bytes) != bytes.size() || !file.flush() || !syncedToDisk(file))
        return Replacement::Failed;
    return file.commit() ? Replacement::Done : Replacement::Failed;
}

// A folder that takes no new files may still hold a writable file of ours.
// The record goes over the old one before the rest is cut off, so a write
// that fails leaves the old record rather than an empty file.
bool writeInPlace(const QByteArray& bytes) {
    const QFileInfo info(filePath());
    if (!info.isFile())
        return false;
    QFile file(info.filePath());
    // For a QFile, WriteOnly alone would truncate.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush() && syncedToDisk(file) &&
                         file.resize(bytes.size());
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

bool write(const QByteArray& bytes) {
    if (!QDir().mkpath(folder()))
        return false;
    switch (writeThroughTemporaryFile(bytes)) {
    case Replacement::Done:
        return true;
    case Replacement::NoTemporaryFile:
        return writeInPlace(bytes);
    case Replacement::Failed:
        break;
    }
    return false;
}

} // namespace preferences
