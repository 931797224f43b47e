#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace catalogue {

// The psalm-tune lines as the psalm-tune list shows them, for the raga look-ups of
// refrains, canticles and songs. Ragas are matched with the list's captions, the
// trimmed raga names, ignoring letter case: most refrain lines write them in lower case.
class PsalmTunes {
  public:
    explicit PsalmTunes(QStringList lines) : mLines(std::move(lines)) {}

    // The first psalm-tune line whose caption equals raga, if any.
    std::optional<QString> lineOf(const QString& raga) const;

    const QStringList& lines() const { return mLines; }

  private:
    QStringList mLines;
};

// The psalm-tune part added to a refrain or canticle: ",tp," and the notes of the
// raga's psalm tune, or "" when the raga has none.
QString setRaga4Refrain(const PsalmTunes& tunes, const QString& raga);

} // namespace catalogue
