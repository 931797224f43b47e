#include "Fixtures.h"
#include "ListCaptions.h"
#include "Printing.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

struct CodeCase {
    const char* code;
    const char* expected;
};

class ReturnTide : public testing::TestWithParam<CodeCase> {};

TEST_P(ReturnTide, GivesTheSeasonWordWithItsBlank) {
    EXPECT_EQ(returnTide(QString::fromUtf8(GetParam().code)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Codes, ReturnTide,
                         testing::Values(CodeCase{"Adv", "Advent "}, CodeCase{"ADV", "Advent "},
                                         CodeCase{"adv", "Advent "}, CodeCase{"Xmas", "Christmas "},
                                         CodeCase{"XMAS", "Christmas "}, CodeCase{"Lent", "Lent "},
                                         CodeCase{"Easter", "Easter "},
                                         CodeCase{"ord", "Ordinary "}, CodeCase{"1", "Sunday "},
                                         CodeCase{"2", "Monday "}, CodeCase{"4", "Wednesday "},
                                         CodeCase{"7", "Saturday "}, CodeCase{"alter", "Optional "},
                                         CodeCase{"Pentecost", "Pentecost "}, CodeCase{"8", "8 "},
                                         CodeCase{"", " "}));

class ReturnOffice : public testing::TestWithParam<CodeCase> {};

TEST_P(ReturnOffice, GivesTheOfficeWordsOrTheCodeItself) {
    EXPECT_EQ(returnOffice(QString::fromUtf8(GetParam().code)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Codes, ReturnOffice,
                         testing::Values(CodeCase{"Mt", "dawn (Matins)"},
                                         CodeCase{"LD", "morning (Lauds)"},
                                         CodeCase{"md", "midday"},
                                         CodeCase{"Vs", "evening (Vespers)"},
                                         CodeCase{"Nn", "Nn"}));

struct SongCase {
    const char* line;
    const char* english;
    const char* italian;
};

class SongCaption : public testing::TestWithParam<SongCase> {};

TEST_P(SongCaption, ReadsSeasonAndOfficeAfterAnyRhythmCode) {
    const QString line = QString::fromUtf8(GetParam().line);
    EXPECT_EQ(songCaption(line, false), QString::fromUtf8(GetParam().english));
    EXPECT_EQ(songCaption(line, true), QString::fromUtf8(GetParam().italian));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SongCaption,
    testing::Values(SongCase{"Lent Mt*Paraj*Nunc tempus acceptabile*:d=4,o=5,b=72:c4",
                             "Lent dawn (Matins)", "Lent dawn (Matins)"},
                    SongCase{"j/Adv Ld*Bhairavi 1*Vox clara ecce intonat*:d=4,o=5,b=72:c4",
                             "Advent morning (Lauds)", "Advent morning (Lauds)"},
                    SongCase{"t/Pentecost Vs*Iman 1*Veni creator Spiritus*:d=4,o=5,b=128:c4",
                             "Pentecost evening (Vespers)", "Pentecost evening (Vespers)"},
                    SongCase{"Lent Md*Todi*Qua Christus hora sitiit*:d=4,o=5,b=72:c4",
                             "Lent midday", "Lent midday"},
                    SongCase{"e6/2 Vs*Hamir*Immense c\u0153li conditor*:d=4,o=5,b=66:c4",
                             "Monday evening (Vespers)", "Monday evening (Vespers)"},
                    SongCase{"e6/alter Vs*Khamaj**:d=4,o=5,b=92:c4", "Optional evening (Vespers)",
                             "Optional evening (Vespers)"},
                    SongCase{"n/SalveRegina*Tilak Kamod*Salve Regina*:d=4,o=5,b=78:c4",
                             "Hail, holy Queen (Salve Regina)", "Salve Regina"}));

TEST(ListCaptions, PsalmTuneCaptionIsTheTrimmedRagaName) {
    EXPECT_EQ(psalmTuneCaption(fixtures::kBhairavTune), QStringLiteral("Bhairav"));
    EXPECT_EQ(psalmTuneCaption(QStringLiteral(" Bhairavi 1 *m*:C,C:c")),
              QStringLiteral("Bhairavi 1"));
}

TEST(ListCaptions, RefrainCaptionIsPsalmAndTheLabelAsWritten) {
    EXPECT_EQ(refrainCaption(fixtures::kRefrain1), QStringLiteral("Psalm 1"));
    EXPECT_EQ(refrainCaption(QStringLiteral("40 opt.*kafi*:d=4,o=5,b=72:c")),
              QStringLiteral("Psalm 40 opt."));
    EXPECT_EQ(refrainCaption(QStringLiteral("119 [20-22]*kafi*:d=4,o=5,b=72:c")),
              QStringLiteral("Psalm 119 [20-22]"));
}

TEST(ListCaptions, CanticleCaptionComesFromThePositionNotTheNumber) {
    const QStringList lines = {fixtures::kCanticle3, fixtures::kCanticle3, fixtures::kCanticle3};
    EXPECT_EQ(lineCaptions(CatalogueList::Canticles, lines, false),
              QStringList({"Cant. (Sunday)", "Cant. (Monday 1)", "Cant. (Monday 2)"}));
    EXPECT_EQ(canticleCaption(12), QStringLiteral("Cant. (Wednesday 4)"));
    EXPECT_EQ(canticleCaption(24), QStringLiteral("Cant. (Saturday 4)"));
}

TEST(ListCaptions, TableLinesSplitAtCarriageReturnsOnly) {
    const QString table = fixtures::kBhairavTune + u'\r' + fixtures::kKafiTune;
    EXPECT_EQ(tableLines(table), QStringList({fixtures::kBhairavTune, fixtures::kKafiTune}));
    EXPECT_EQ(lineCaptions(CatalogueList::PsalmTunes, tableLines(table), true),
              QStringList({"Bhairav", "Kafi"}));
}

// A translation that lists too few day or weekday names.
class ShortItalian : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) != "mainWin")
            return {};
        const QByteArray name(source);
        if (name == "kTheDays")
            return QStringLiteral("Domenica,Luned\u00EC 1");
        if (name == "HymnDays")
            return QStringLiteral("Domenica ,Luned\u00EC ");
        if (name == "kPsalmSpace")
            return QStringLiteral("Salmo ");
        if (name == "kLauds")
            return QStringLiteral("mattino (Lodi)");
        return {};
    }
};

TEST(ListCaptions, TranslationsAreReadAndShortListsFallBackToEnglish) {
    int argc = 1;
    char name[] = "catalogue_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ShortItalian italian;
    QCoreApplication::installTranslator(&italian);

    EXPECT_EQ(canticleCaption(1), QStringLiteral("Cant. (Luned\u00EC 1)"));
    EXPECT_EQ(canticleCaption(12), QStringLiteral("Cant. (Wednesday 4)"));
    EXPECT_EQ(returnTide(QStringLiteral("2")), QStringLiteral("Luned\u00EC "));
    EXPECT_EQ(returnTide(QStringLiteral("7")), QStringLiteral("Saturday "));
    EXPECT_EQ(refrainCaption(fixtures::kRefrain1), QStringLiteral("Salmo 1"));
    EXPECT_EQ(songCaption(QStringLiteral("1 Ld*Bilaval 1*Salve dies*:d=4,o=5,b=106:c"), true),
              QStringLiteral("Domenica mattino (Lodi)"));

    QCoreApplication::removeTranslator(&italian);
}

} // namespace
