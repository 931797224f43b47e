#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text rules every subsystem shares. Searches, replacements, splits and
// comparisons on text ignore letter case; the byte-wise ones do not. Fields are
// numbered from 1, list items from 0, search positions from 1 (0 = absent).
namespace text {

inline constexpr QChar kLineEnd = u'\r';

// Field n (from 1) of s split at sep; a field past the end is empty.
// An empty separator leaves the whole text as field 1.
QString field(const QString& s, const QString& sep, int n);
int countFields(const QString& s, const QString& sep);
QStringList split(const QString& s, const QString& sep);

// Position (from 1) of find in s at or after start, 0 when absent.
int inStr(const QString& s, const QString& find, int start = 1);
QString replaceFirst(const QString& s, const QString& find, const QString& with);
QString replaceAll(const QString& s, const QString& find, const QString& with);
bool equal(const QString& a, const QString& b);

QString trim(const QString& s);
QString lower(const QString& s);

// Byte-wise and case-sensitive, for files kept as they are on disk.
int inStrB(const QByteArray& s, const QByteArray& find, int start = 1);
QByteArray replaceAllB(const QByteArray& s, const QByteArray& find, const QByteArray& with);

// The number at the start of s (after leading blanks), 0 when there is none;
// one too large for a double is held at the largest one of its sign.
double val(const QString& s);
// A number as a 32-bit whole number: rounded, and held at the nearest end of
// the range when it lies beyond it (infinities too); not a number gives 0.
qint32 toInt32(double value);
// Decimal digits of a number: whole numbers without a point, others as short as exact.
QString str(double value);
// A number rounded to a whole one (halves away from zero) as decimal digits.
QString formatWhole(double value);

} // namespace text
