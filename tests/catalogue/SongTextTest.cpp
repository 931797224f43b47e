#include "SongText.h"
#include "Fixtures.h"
#include "Printing.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

const QString kSong9Prefix = QStringLiteral("Lent Mt*Paraj*Nunc tempus acceptabile*:d=4,o=5,b=72:");

QString copies(const QString& body, int count) {
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << body;
    return all.join(u',');
}

void expectCleanCommas(const QString& song) {
    EXPECT_FALSE(song.contains(QStringLiteral(",,"))) << song.toStdString();
    EXPECT_FALSE(song.endsWith(u','));
    EXPECT_FALSE(song.contains(QStringLiteral("coda"), Qt::CaseInsensitive));
}

struct RepeatCase {
    int repeatRow;
    int bodies;
};

class SongRepeats : public testing::TestWithParam<RepeatCase> {};

TEST_P(SongRepeats, WritesTheBodyOncePerPlay) {
    const QString song = songText(fixtures::kSong9, GetParam().repeatRow);
    EXPECT_EQ(song, kSong9Prefix + copies(fixtures::kSong9Body, GetParam().bodies));
    expectCleanCommas(song);
}

TEST_P(SongRepeats, WritesTheCodaOnceAtTheEnd) {
    const QString song = songText(fixtures::kSong21Like, GetParam().repeatRow);
    const QString body = QStringLiteral("8e4,8g4,c,8c.4,16p");
    EXPECT_EQ(song, QStringLiteral("1 Ld*Bilaval 1*Salve dies*:d=4,o=5,b=106:") +
                        copies(body, GetParam().bodies) + u',' + fixtures::kSong21Coda);
    expectCleanCommas(song);
}

INSTANTIATE_TEST_SUITE_P(Rows, SongRepeats,
                         testing::Values(RepeatCase{0, 1}, RepeatCase{1, 2}, RepeatCase{2, 3},
                                         RepeatCase{20, 21}));

TEST(SongText, CodaEndingInACommaLosesIt) {
    const QString line = QStringLiteral(
        "e3/6 Ld*Bhairav*\u00C6terna c\u0153li gloria*:d=4,o=5,b=162:c4,e4,pCoda,8c4,c4,");
    EXPECT_EQ(songText(line, 1),
              QStringLiteral("e3/6 Ld*Bhairav*\u00C6terna c\u0153li gloria*:d=4,o=5,b=162:"
                             "c4,e4,p,c4,e4,p,8c4,c4"));
}

TEST(SongText, TextAfterASecondMarkerIsDropped) {
    const QString line = QStringLiteral("3 Vs*Kamod*T*:d=4,o=5,b=90:c4,16pCoda,e4,16pCODA,g4");
    EXPECT_EQ(songText(line, 0), QStringLiteral("3 Vs*Kamod*T*:d=4,o=5,b=90:c4,16p,e4,16p"));
}

struct SongRhythmCase {
    const char* code;
    const char* rhythm;
};

class SongRhythm : public testing::TestWithParam<SongRhythmCase> {};

TEST_P(SongRhythm, ComesFromTheCodeBeforeTheSlash) {
    const QString line = QString::fromUtf8(GetParam().code) +
                         QStringLiteral("/Adv Ld*Bhairav*Vox*:d=4,o=5,b=72:c4,d4");
    const SongSelection song = songSelection(line, 0, PsalmTunes({fixtures::kBhairavTune}));
    EXPECT_EQ(song.rhythm, QString::fromUtf8(GetParam().rhythm));
    EXPECT_EQ(song.theContent, QStringLiteral("Adv Ld*Bhairav*Vox*:d=4,o=5,b=72:c4,d4"));
}

INSTANTIATE_TEST_SUITE_P(Codes, SongRhythm,
                         testing::Values(SongRhythmCase{"j", "Jhaptal (5/4 = 2/4 + 3/4)"},
                                         SongRhythmCase{"T", "Teoda (7/4 = 3/4 + 2/4 + 2/4)"},
                                         SongRhythmCase{"e3", "Ektal (3/4)"},
                                         SongRhythmCase{"E6", "Ektal (6/4)"},
                                         SongRhythmCase{"n", "free"}, SongRhythmCase{"e", "X"},
                                         SongRhythmCase{"", "X"}));

TEST(SongSelection, WithoutRhythmCodeKeepsTheWholeTextInFourBeats) {
    const SongSelection song =
        songSelection(fixtures::kSong9, 0, PsalmTunes({fixtures::kBhairavTune}));
    EXPECT_EQ(song.rhythm, QStringLiteral("X"));
    EXPECT_EQ(song.theContent, fixtures::kSong9);
    EXPECT_EQ(song.latinTitle, QStringLiteral("Nunc tempus acceptabile"));
    EXPECT_EQ(song.ragaLine, QStringLiteral("Paraj"));
}

TEST(SongSelection, RagaVariantOneLosesItsNumber) {
    const SongSelection song = songSelection(
        fixtures::kSong21Like, 0, PsalmTunes({fixtures::kBhairavTune, fixtures::kBilaval1Tune}));
    EXPECT_EQ(song.ragaLine, QString(fixtures::kBilaval1Tune)
                                 .replace(QStringLiteral("Bilaval 1"), QStringLiteral("Bilaval")));
    EXPECT_EQ(song.latinTitle, QStringLiteral("Salve dies"));
}

TEST(SongSelection, SalveReginaKeepsItsBareRagaAndFreeRhythm) {
    const SongSelection song =
        songSelection(QStringLiteral("n/SalveRegina*Tilak Kamod*Salve Regina*:d=4,o=5,b=78:c4,d4"),
                      2, PsalmTunes({fixtures::kBhairavTune}));
    EXPECT_EQ(song.ragaLine, QStringLiteral("Tilak Kamod"));
    EXPECT_EQ(song.rhythm, QStringLiteral("free"));
    EXPECT_EQ(
        song.theContent,
        QStringLiteral("SalveRegina*Tilak Kamod*Salve Regina*:d=4,o=5,b=78:c4,d4,c4,d4,c4,d4"));
    EXPECT_EQ(song.latinTitle, QStringLiteral("Salve Regina"));
}

TEST(SongSelection, OptionalSongsHaveNoLatinTitle) {
    const SongSelection song = songSelection(QStringLiteral("e6/alter Vs*Khamaj**:d=4,o=5,b=92:c4"),
                                             0, PsalmTunes({fixtures::kBhairavTune}));
    EXPECT_TRUE(song.latinTitle.isEmpty());
    EXPECT_EQ(song.rhythm, QStringLiteral("Ektal (6/4)"));
}

TEST(TitlePicture, NumbersSongsFromTheirRowAndNamesSalveApart) {
    EXPECT_EQ(titlePictureName(3, QStringLiteral("Advent dawn (Matins)")),
              QStringLiteral("c1.png"));
    EXPECT_EQ(titlePictureName(38, QStringLiteral("Optional evening (Vespers)")),
              QStringLiteral("c36.png"));
    EXPECT_EQ(titlePictureName(39, QStringLiteral("Hail, holy Queen (Salve Regina)")),
              QStringLiteral("cx.png"));
    EXPECT_EQ(titlePictureName(39, QStringLiteral("SALVE REGINA")), QStringLiteral("cx.png"));
}

} // namespace
