#include "UpdateDescriptor.h"

#include "Text.h"

#include <QRegularExpression>

namespace updateDescriptor {

QString startTag(const QString& name) {
    return u'<' + name + u'>';
}

QString endTag(const QString& name) {
    return QStringLiteral("</") + name + u'>';
}

QString returnValue(const QString& source, const QString& name) {
    const int p = text::inStr(source, startTag(name));
    const int b = p + static_cast<int>(startTag(name).size());
    const int e = text::inStr(source, endTag(name), b);
    // Without a closing tag after its start the value is empty.
    if (e < b)
        return {};
    return source.mid(b - 1, e - b);
}

std::optional<QList<qint32>> versionNumbers(const QString& version) {
    static const QRegularExpression digitsAndDots(
        QStringLiteral("^[0-9]{1,%1}(\\.[0-9]{1,%1})*$").arg(kMaxNumberDigits));
    const QString trimmed = text::trim(version);
    if (version.size() > kMaxVersionLength || !digitsAndDots.match(trimmed).hasMatch())
        return std::nullopt;
    QList<qint32> numbers;
    for (const QString& number : trimmed.split(u'.'))
        numbers << text::toInt32(text::val(number));
    return numbers;
}

int compareVersions(const QList<qint32>& a, const QList<qint32>& b) {
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint32 x = a.value(i, 0);
        const qint32 y = b.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

namespace {

// Format characters (zero-width marks, joiners, bidirectional controls, soft
// hyphens, tags...) are invisible yet reorder or hide what is read. A pair of
// surrogates is one character; a lone surrogate stays as written.
QString withoutFormatCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const QChar low = text.at(++i);
            if (QChar::category(QChar::surrogateToUcs4(c, low)) != QChar::Other_Format)
                kept.append(c).append(low);
        } else if (c.category() != QChar::Other_Format) {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace

QString shownDescription(const QString& description) {
    QString shown = withoutFormatCharacters(description);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    shown.replace(u'\n', u'\r');
    qsizetype end = std::min<qsizetype>(shown.size(), kShownCharacters);
    int lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (shown.at(i) == text::kLineEnd && ++lines > kShownLines) {
            end = i;
            break;
        }
    }
    if (end == shown.size())
        return shown;
    if (shown.at(end - 1).isHighSurrogate())
        --end;
    return shown.left(end) + QChar(0x2026);
}

} // namespace updateDescriptor
