#include "ListCaptions.h"
#include "PitchReader.h"
#include "Printing.h"
#include "PsalmTunes.h"
#include "RagaDescription.h"
#include "Selection.h"
#include "SongText.h"
#include "Tables.h"
#include "tidbits.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Every row of the four lists as the window shows them, and what each yields.
class BuiltInRows : public testing::Test {
  protected:
    void SetUp() override { tidbits::mFlat = QStringLiteral("\u266D"); }

    const QStringList tuneLines = tableLines(psalmTuneTable());
    const QStringList refrainLines = tableLines(refrainTable());
    const QStringList canticleLines = tableLines(canticleTable());
    const QStringList songLines = tableLines(songTable());
    const PsalmTunes tunes{tuneLines};
};

TEST_F(BuiltInRows, PsalmTuneCaptionsAreTheUniqueRagaNames) {
    const QStringList captions = lineCaptions(CatalogueList::PsalmTunes, tuneLines, false);
    ASSERT_EQ(captions.size(), 54);
    EXPECT_EQ(captions.first(), QStringLiteral("Alhaiya bilaval"));
    EXPECT_EQ(captions.at(2), QStringLiteral("Bhairav"));
    EXPECT_EQ(captions.at(21), QStringLiteral("Gauda Mollar"));
    EXPECT_EQ(captions.last(), QStringLiteral("Yogiya"));
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), 54);
    EXPECT_EQ(lineCaptions(CatalogueList::PsalmTunes, tuneLines, true), captions);
}

TEST_F(BuiltInRows, RefrainCaptionsArePsalmAndTheirLabels) {
    const QStringList captions = lineCaptions(CatalogueList::Refrains, refrainLines, false);
    ASSERT_EQ(captions.size(), 159);
    EXPECT_EQ(captions.first(), QStringLiteral("Psalm 1"));
    EXPECT_EQ(captions.at(8), QStringLiteral("Psalm 9-10"));
    EXPECT_EQ(captions.at(40), QStringLiteral("Psalm 40 opt."));
    EXPECT_EQ(captions.at(120), QStringLiteral("Psalm 119 [1-4]"));
    EXPECT_EQ(captions.at(125), QStringLiteral("Psalm 119 [20-22]"));
    EXPECT_EQ(captions.last(), QStringLiteral("Psalm 150"));
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), 159);
    EXPECT_EQ(lineCaptions(CatalogueList::Refrains, refrainLines, true), captions);
}

TEST_F(BuiltInRows, CanticleCaptionsNameTheDaysInOrder) {
    const QStringList days =
        QStringLiteral(
            "Sunday,Monday 1,Monday 2,Monday 3,Monday 4,Tuesday 1,Tuesday 2,Tuesday 3,Tuesday 4,"
            "Wednesday 1,Wednesday 2,Wednesday 3,Wednesday 4,Thursday 1,Thursday 2,Thursday 3,"
            "Thursday 4,Friday 1,Friday 2,Friday 3,Friday 4,Saturday 1,Saturday 2,Saturday 3,"
            "Saturday 4")
            .split(u',');
    QStringList expected;
    for (const QString& day : days)
        expected << QStringLiteral("Cant. (") + day + u')';
    EXPECT_EQ(lineCaptions(CatalogueList::Canticles, canticleLines, false), expected);
    EXPECT_EQ(lineCaptions(CatalogueList::Canticles, canticleLines, true), expected);
}

TEST_F(BuiltInRows, SongCaptionsReadSeasonAndOffice) {
    const QStringList expected = {"Advent dawn (Matins)",
                                  "Advent morning (Lauds)",
                                  "Advent evening (Vespers)",
                                  "Christmas dawn (Matins)",
                                  "Christmas dawn (Matins)",
                                  "Christmas morning (Lauds)",
                                  "Christmas evening (Vespers)",
                                  "Lent dawn (Matins)",
                                  "Lent dawn (Matins)",
                                  "Lent dawn (Matins)",
                                  "Lent morning (Lauds)",
                                  "Lent morning (Lauds)",
                                  "Lent midday",
                                  "Lent evening (Vespers)",
                                  "Easter dawn (Matins)",
                                  "Easter morning (Lauds)",
                                  "Easter evening (Vespers)",
                                  "Pentecost morning (Lauds)",
                                  "Pentecost evening (Vespers)",
                                  "Sunday dawn (Matins)",
                                  "Sunday morning (Lauds)",
                                  "Sunday evening (Vespers)",
                                  "Monday morning (Lauds)",
                                  "Monday evening (Vespers)",
                                  "Tuesday morning (Lauds)",
                                  "Tuesday evening (Vespers)",
                                  "Wednesday morning (Lauds)",
                                  "Wednesday evening (Vespers)",
                                  "Thursday morning (Lauds)",
                                  "Thursday evening (Vespers)",
                                  "Friday morning (Lauds)",
                                  "Friday evening (Vespers)",
                                  "Saturday morning (Lauds)",
                                  "Saturday evening (Vespers)",
                                  "Optional morning (Lauds)",
                                  "Optional evening (Vespers)",
                                  "Hail, holy Queen (Salve Regina)"};
    EXPECT_EQ(lineCaptions(CatalogueList::Songs, songLines, false), expected);

    QStringList italian = expected;
    italian.last() = QStringLiteral("Salve Regina");
    EXPECT_EQ(lineCaptions(CatalogueList::Songs, songLines, true), italian);
}

TEST_F(BuiltInRows, EveryRagaScaleRisesToTheUpperTonicAndFallsBack) {
    for (const QString& line : tuneLines) {
        const QString raga = psalmTuneCaption(line);
        SCOPED_TRACE(raga.toStdString());
        const std::vector<int> pitches = pitch::midiOfAll(setLabel(line, {}, {}, false).scale);
        const auto rest = std::find(pitches.begin(), pitches.end(), 0);
        ASSERT_NE(rest, pitches.end());
        const std::vector<int> up(pitches.begin(), rest);
        const std::vector<int> down(rest + 1, pitches.end());
        ASSERT_GE(up.size(), 6u);
        ASSERT_GE(down.size(), 5u);
        EXPECT_EQ(up.front(), raga == u"Gauda Mollar" ? 62 : 60);
        EXPECT_EQ(up.back(), 72);
        EXPECT_EQ(down.front(), 72);
        EXPECT_EQ(down.back(), 60);
        EXPECT_TRUE(std::adjacent_find(up.begin(), up.end(), std::greater_equal<>()) == up.end());
        EXPECT_TRUE(std::adjacent_find(down.begin(), down.end(), std::less_equal<>()) ==
                    down.end());
    }
}

TEST_F(BuiltInRows, EveryDescriptionShowsTimeScalesAndRhythm) {
    const QRegularExpression letterNote(QStringLiteral("^[A-G][\u266D\u266F]?$"));
    const QRegularExpression solfegeNote(
        QStringLiteral("^(Do|Re|Mi|Fa|Sol|La|Si)[\u266D\u266F]?$"));
    const QStringList times = {"Evening raga", "Morning raga", "Dawn raga", "Day raga",
                               "Night raga"};
    for (const QString& line : tuneLines) {
        const QString raga = psalmTuneCaption(line);
        SCOPED_TRACE(raga.toStdString());
        for (const bool italian : {false, true}) {
            const QStringList shown = setLabel(line, {}, {}, italian).text.split(u'\r');
            ASSERT_EQ(shown.size(), 4);
            const QString time = shown.at(0).mid(raga.size() + 2).chopped(1);
            EXPECT_TRUE(shown.at(0).startsWith(raga + QStringLiteral(" (")));
            EXPECT_TRUE(times.contains(time)) << time.toStdString();
            for (int row : {1, 2}) {
                const QStringList notes = shown.at(row).split(QStringLiteral("   "));
                EXPECT_GE(notes.size(), 5);
                for (const QString& note : notes) {
                    EXPECT_TRUE((italian ? solfegeNote : letterNote).match(note).hasMatch())
                        << shown.at(row).toStdString();
                }
            }
            EXPECT_EQ(shown.at(3), QStringLiteral("---"));
        }
    }
}

TEST_F(BuiltInRows, EveryRefrainAndCanticleFindsItsPsalmTune) {
    for (const bool canticles : {false, true}) {
        const QStringList& lines = canticles ? canticleLines : refrainLines;
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            const QString caption = refrainCaption(line);
            for (const int repeatRow : {0, 2}) {
                const Selection alone =
                    canticles ? canticleSelection(line, false, repeatRow, tunes)
                              : refrainSelection(line, caption, false, repeatRow, tunes);
                EXPECT_EQ(alone.theContent, line);
                EXPECT_TRUE(alone.coda.isEmpty());
                ASSERT_TRUE(tuneLines.contains(alone.ragaLine));

                const Selection withTune =
                    canticles ? canticleSelection(line, true, repeatRow, tunes)
                              : refrainSelection(line, caption, true, repeatRow, tunes);
                const QString notes = line.section(u':', 2);
                const QString tuneNotes = alone.ragaLine.section(u':', 2);
                EXPECT_EQ(withTune.coda, notes);
                EXPECT_EQ(withTune.theContent,
                          line + QStringLiteral(",tp,") + tuneNotes +
                              (repeatRow == 0 ? QStringLiteral(",rp,") + notes : QString()));
            }
        }
    }
}

TEST_F(BuiltInRows, RefrainRhythmsFollowTheirCaptions) {
    QStringList jhaptal;
    QStringList dadra;
    for (const QString& line : refrainLines) {
        const QString rhythm = refrainRhythm(refrainCaption(line));
        if (rhythm.startsWith(u"Jhaptal"))
            jhaptal << line.section(u'*', 0, 0);
        else if (rhythm.startsWith(u"Dadra"))
            dadra << line.section(u'*', 0, 0);
        else
            EXPECT_EQ(rhythm, QStringLiteral("X"));
    }
    EXPECT_EQ(jhaptal, QStringList({"30", "57", "92", "97"}));
    EXPECT_EQ(dadra, QStringList({"130"}));
}

int noteCount(const QString& song) {
    return int(song.section(u':', 2).split(u',').size());
}

TEST_F(BuiltInRows, EverySongTextRepeatsItsBodyAndEndsWithItsCoda) {
    int songsWithCoda = 0;
    for (int i = 0; i < songLines.size(); ++i) {
        const QString& line = songLines.at(i);
        SCOPED_TRACE(line.left(40).toStdString());
        const SongSelection once = songSelection(line, 0, tunes);
        const SongSelection twice = songSelection(line, 1, tunes);
        const SongSelection many = songSelection(line, 20, tunes);
        const int body = noteCount(twice.theContent) - noteCount(once.theContent);
        ASSERT_GT(body, 0);
        EXPECT_EQ(noteCount(many.theContent), noteCount(once.theContent) + 20 * body);

        const QString coda =
            line.contains(u"coda", Qt::CaseInsensitive)
                ? line.section(QStringLiteral("oda,"), 1).chopped(line.endsWith(u',') ? 1 : 0)
                : QString();
        for (const SongSelection* song : {&once, &twice, &many}) {
            const QString& text = song->theContent;
            EXPECT_FALSE(text.contains(QStringLiteral(",,")));
            EXPECT_FALSE(text.endsWith(u','));
            EXPECT_FALSE(text.contains(QStringLiteral("coda"), Qt::CaseInsensitive));
            EXPECT_FALSE(text.contains(u'/'));
            EXPECT_TRUE(line.contains(text.section(u'*', 0, 0) + u'*'));
            if (!coda.isEmpty()) {
                ++songsWithCoda;
                EXPECT_TRUE(text.endsWith(u',' + coda));
            }
            EXPECT_EQ(song->latinTitle, line.section(u'*', 2, 2));
        }
        if (i == songLines.size() - 1) {
            EXPECT_EQ(once.ragaLine, QStringLiteral("Tilak Kamod"));
        } else {
            ASSERT_TRUE(once.ragaLine.contains(u':'));
            EXPECT_FALSE(once.ragaLine.section(u'*', 0, 0).endsWith(QStringLiteral(" 1")));
        }
    }
    EXPECT_EQ(songsWithCoda, 8 * 3);
}

TEST_F(BuiltInRows, SundayLaudsEndsWithItsLowerCaseCoda) {
    const QString song = songSelection(songLines.at(20), 2, tunes).theContent;
    EXPECT_TRUE(song.endsWith(QStringLiteral("8c.4,16p,C4,E4,A,G4,8E4,F4,8D4,C4,8C.4,16p")));
}

TEST_F(BuiltInRows, SongRhythmsFollowTheirCodes) {
    QMap<QString, int> counts;
    for (const QString& line : songLines)
        ++counts[songSelection(line, 0, tunes).rhythm];
    EXPECT_EQ(counts.value(QStringLiteral("Jhaptal (5/4 = 2/4 + 3/4)")), 5);
    EXPECT_EQ(counts.value(QStringLiteral("Teoda (7/4 = 3/4 + 2/4 + 2/4)")), 6);
    EXPECT_EQ(counts.value(QStringLiteral("Ektal (3/4)")), 4);
    EXPECT_EQ(counts.value(QStringLiteral("Ektal (6/4)")), 5);
    EXPECT_EQ(counts.value(QStringLiteral("free")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("X")), 16);
}

TEST_F(BuiltInRows, SongTitlePicturesAreNumberedByRow) {
    const QStringList captions = lineCaptions(CatalogueList::Songs, songLines, false);
    for (int i = 0; i < captions.size(); ++i) {
        const int row = kFirstSongRow + i;
        const QString expected = i == captions.size() - 1 ? QStringLiteral("cx.png")
                                                          : QStringLiteral("c%1.png").arg(i + 1);
        EXPECT_EQ(titlePictureName(row, captions.at(i)), expected);
    }
}

} // namespace
