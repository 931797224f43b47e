#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The user's settings and the main window's position, kept from one run to
// the next in one 18-byte record: 16-bit fields big-endian, Booleans one byte.
namespace preferences {

inline constexpr qsizetype kRecordSize = 18;

struct Record {
    qint16 top = 0;
    qint16 left = 0;
    qint16 volume = 100;
    qint16 instrumentRow = 11; // "Violin"
    qint16 tempo = 0;
    qint16 repeatRow = 0; // "no repeat"
    bool showNotes = true;
    bool coda = true;
    qint16 tonicRow = 0; // "C"
    bool bengaliTitles = false;

    bool operator==(const Record&) const = default;
};

// The record as written; the reserved byte is always 0.
QByteArray encode(const Record& record);
// The fields that lie wholly inside the first 18 bytes; the others keep the
// values of fallback. A non-zero byte reads as true.
Record decode(const QByteArray& bytes, const Record& fallback);

// "Cantivel Preferences" in the user's preferences folder.
QString filePath();
// Tests point the preferences folder elsewhere; an empty path restores the user's.
void setFolder(const QString& folder);

// The file's bytes; nothing when there is no such file. A file that cannot be
// read, or is no regular file, gives no bytes.
std::optional<QByteArray> read();
// Replaces the file whole: the record goes to a temporary file that is then
// renamed, so no truncated file is ever left. When the folder takes no
// temporary file, an existing regular file is overwritten in place instead.
// False when it could not be written (a full disk, say); the old record then
// stays as it was.
bool write(const QByteArray& bytes);

} // namespace preferences
