#include "PsalmTunes.h"

#include "ListCaptions.h"
#include "Text.h"

namespace catalogue {

std::optional<QString> PsalmTunes::lineOf(const QString& raga) const {
    for (const QString& line : mLines) {
        if (text::equal(psalmTuneCaption(line), raga))
            return line;
    }
    return std::nullopt;
}

QString setRaga4Refrain(const PsalmTunes& tunes, const QString& raga) {
    const std::optional<QString> line = tunes.lineOf(raga);
    if (!line)
        return {};
    return QStringLiteral(",tp,") + text::field(*line, QStringLiteral(":"), 3);
}

} // namespace catalogue
