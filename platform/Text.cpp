#include "Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace text {

namespace {

// Letter case matters only where the text sought has letters: a separator of
// ASCII marks and blanks is found faster by the case-sensitive search, and
// finds the same places, as no character folds to one of them.
Qt::CaseSensitivity caseRuleFor(const QString& find) {
    for (QChar c : find) {
        if (c.unicode() > 0x7f || std::isalpha(c.unicode()))
            return Qt::CaseInsensitive;
    }
    return Qt::CaseSensitive;
}

} // namespace

QString field(const QString& s, const QString& sep, int n) {
    if (n < 1)
        return {};
    if (sep.isEmpty())
        return n == 1 ? s : QString();
    // The separators are found left to right, as split() finds them, without
    // building every field: the catalogue asks for a few fields of long lines.
    const Qt::CaseSensitivity rule = caseRuleFor(sep);
    qsizetype from = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype at = s.indexOf(sep, from, rule);
        if (at < 0)
            return {};
        from = at + sep.size();
    }
    const qsizetype end = s.indexOf(sep, from, rule);
    return s.mid(from, end < 0 ? -1 : end - from);
}

int countFields(const QString& s, const QString& sep) {
    return sep.isEmpty() ? 1 : int(split(s, sep).size());
}

QStringList split(const QString& s, const QString& sep) {
    if (sep.isEmpty())
        return {s};
    return s.split(sep, Qt::KeepEmptyParts, caseRuleFor(sep));
}

int inStr(const QString& s, const QString& find, int start) {
    if (start < 1 || start > s.size() + 1)
        return 0;
    const qsizetype at = s.indexOf(find, start - 1, caseRuleFor(find));
    return at < 0 ? 0 : int(at) + 1;
}

QString replaceFirst(const QString& s, const QString& find, const QString& with) {
    const int at = find.isEmpty() ? 0 : inStr(s, find);
    if (at == 0)
        return s;
    QString result = s;
    result.replace(at - 1, find.size(), with);
    return result;
}

QString replaceAll(const QString& s, const QString& find, const QString& with) {
    if (find.isEmpty())
        return s;
    QString result = s;
    result.replace(find, with, Qt::CaseInsensitive);
    return result;
}

bool equal(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString trim(const QString& s) {
    return s.trimmed();
}

QString lower(const QString& s) {
    return s.toLower();
}

int inStrB(const QByteArray& s, const QByteArray& find, int start) {
    if (start < 1 || start > s.size() + 1)
        return 0;
    const qsizetype at = s.indexOf(find, start - 1);
    return at < 0 ? 0 : int(at) + 1;
}

QByteArray replaceAllB(const QByteArray& s, const QByteArray& find, const QByteArray& with) {
    if (find.isEmpty())
        return s;
    QByteArray result = s;
    result.replace(find, with);
    return result;
}

double val(const QString& s) {
    const QByteArray bytes = s.trimmed().toLatin1();
    qsizetype end = 0;
    if (end < bytes.size() && (bytes[end] == '+' || bytes[end] == '-'))
        ++end;
    const qsizetype digitsStart = end;
    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
        ++end;
    if (end < bytes.size() && bytes[end] == '.') {
        ++end;
        while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
            ++end;
    }
    if (end == digitsStart || (end == digitsStart + 1 && bytes[digitsStart] == '.'))
        return 0;
    if (end < bytes.size() && (bytes[end] == 'e' || bytes[end] == 'E')) {
        qsizetype exp = end + 1;
        if (exp < bytes.size() && (bytes[exp] == '+' || bytes[exp] == '-'))
            ++exp;
        if (exp < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[exp]))) {
            while (exp < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[exp])))
                ++exp;
            end = exp;
        }
    }
    const double value = std::strtod(bytes.left(end).constData(), nullptr);
    constexpr double largest = std::numeric_limits<double>::max();
    return std::clamp(value, -largest, largest);
}

qint32 toInt32(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(std::round(value), lowest, highest));
}

QString str(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::trunc(value) && std::fabs(value) < 1e18)
        return QString::number(static_cast<long long>(value));
    QString digits = QString::number(value, 'f', 6);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u'.'))
        digits.chop(1);
    return digits;
}

QString formatWhole(double value) {
    return str(std::round(value));
}

} // namespace text
