#pragma once

#include <QList>
#include <QString>

#include <optional>

// Reading the update descriptor: a short XML-like text whose elements are found
// by plain text search, not parsed, and the comparison of version codes.
namespace updateDescriptor {

QString startTag(const QString& name);
QString endTag(const QString& name);
// The text between the first opening tag of the element and the next closing
// one, letter case ignored; a missing element counts from position 0.
QString returnValue(const QString& source, const QString& name);

// The longest version, and the most digits of one of its numbers, that are read.
inline constexpr int kMaxVersionLength = 32;
inline constexpr int kMaxNumberDigits = 9;
// The numbers of a version such as "1.2.4", blanks around it ignored; none when
// the text is anything but numbers separated by single dots, or is too long.
std::optional<QList<qint32>> versionNumbers(const QString& version);
// Below 0 when a is older than b, 0 when equal, above 0 when newer; compared
// number by number, a missing number counting as 0.
int compareVersions(const QList<qint32>& a, const QList<qint32>& b);

// The most of a description a dialog shows, so that it stays on screen.
inline constexpr int kShownCharacters = 2000;
inline constexpr int kShownLines = 20;
// The description with CR line endings, without format characters (the
// invisible marks that reorder or hide text), cut to what a dialog shows
// ("…" marks a cut).
QString shownDescription(const QString& description);

} // namespace updateDescriptor
