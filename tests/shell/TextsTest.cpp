#include "AppFixture.h"

#include "Text.h"

#include <QXmlStreamReader>

namespace {

using TextFunction = QString (*)();

struct SharedText {
    const char* name;
    TextFunction text;
};

const SharedText kSharedTexts[] = {
    {"kFile", tidbits::kFile},
    {"kWindow", tidbits::kWindow},
    {"kHelp", tidbits::kHelp},
    {"kQuit", tidbits::kQuit},
    {"kAbout", tidbits::kAbout},
    {"kDonate", tidbits::kDonate},
    {"kQuitCmd", tidbits::kQuitCmd},
    {"kCheckUp", tidbits::kCheckUp},
    {"kMinimize", tidbits::kMinimize},
    {"kClose", tidbits::kClose},
    {"kHelpApp", tidbits::kHelpApp},
    {"kDefTempo", tidbits::kDefTempo},
    {"kRepeat", tidbits::kRepeat},
    {"kPsTunes", tidbits::kPsTunes},
    {"kRefr", tidbits::kRefr},
    {"kStartScale", tidbits::kStartScale},
    {"kRefrTune", tidbits::kRefrTune},
    {"kRefrTag", tidbits::kRefrTag},
    {"kDescr", tidbits::kDescr},
    {"kKeyB", tidbits::kKeyB},
    {"kShowNotes", tidbits::kShowNotes},
    {"kNotesTag", tidbits::kNotesTag},
    {"kEscStop", tidbits::kEscStop},
    {"kPressRet", tidbits::kPressRet},
    {"kPsTune", tidbits::kPsTune},
    {"kRefrAbs", tidbits::kRefrAbs},
    {"kCancel", tidbits::kCancel},
    {"kAudacityExpl", tidbits::kAudacityExpl},
    {"kAudacityFaildedExpl", tidbits::kAudacityFaildedExpl},
    {"kAudacityFailed", tidbits::kAudacityFailed},
    {"kAudacityMsg", tidbits::kAudacityMsg},
    {"kDownload", tidbits::kDownload},
    {"kSelAudacity", tidbits::kSelAudacity},
    {"kSet4iTunes", tidbits::kSet4iTunes},
    {"kLocate", tidbits::kLocate},
    {"kSaveAudacity", tidbits::kSaveAudacity},
    {"kMakeiTunes", tidbits::kMakeiTunes},
};

using Texts = AppFixture;

TEST_F(Texts, ThirtySevenSharedTexts) {
    EXPECT_EQ(std::size(kSharedTexts), 37u);
}

TEST_F(Texts, EnglishDefaultsWithoutLanguageResources) {
    EXPECT_EQ(tidbits::kFile(), "&File");
    EXPECT_EQ(tidbits::kQuitCmd(), "Q");
    EXPECT_EQ(tidbits::kHelpApp(), "Cantivel &Help");
    EXPECT_EQ(tidbits::kSaveAudacity(), QString::fromUtf8("Create mp3/wav audio-file\u2026"));
    EXPECT_EQ(tidbits::kSelAudacity(),
              QString::fromUtf8("Select \u2018Audacity\u2019 application"));
    EXPECT_TRUE(tidbits::kAudacityMsg().contains("\u2018Export as...\u2019"));
    EXPECT_EQ(App::kAppleDonate(), "https://cantivel.example/donate");
}

TEST_F(Texts, TwoParagraphTextsHoldExactlyOneCarriageReturnInEachLanguage) {
    for (bool italian : {false, true}) {
        if (italian)
            useItalian();
        SCOPED_TRACE(italian ? "Italian" : "English");
        EXPECT_EQ(tidbits::kAudacityFailed().count(u'\r'), 1);
        EXPECT_EQ(tidbits::kAudacityMsg().count(u'\r'), 1);
        EXPECT_FALSE(tidbits::kAudacityMsg().contains(u'\n'));
    }
}

TEST_F(Texts, ItalianResourcesTranslateEverySharedText) {
    useItalian();
    EXPECT_EQ(tidbits::kFile(), "Archivio");
    for (const SharedText& shared : kSharedTexts) {
        SCOPED_TRACE(shared.name);
        const QString italian = shared.text();
        EXPECT_FALSE(italian.isEmpty());
        localized::installLanguage(QString(), QLocale(QLocale::English));
        const QString english = shared.text();
        useItalian();
        if (qstrcmp(shared.name, "kQuitCmd") != 0) {
            EXPECT_NE(italian, english);
        }
    }
}

TEST_F(Texts, LanguageWithoutAKeyGivesTheEnglishTextForThatKeyOnly) {
    OneTextTranslator partial("tidbits", "kClose", QStringLiteral("&Fermer"));
    QCoreApplication::installTranslator(&partial);
    EXPECT_EQ(tidbits::kClose(), "&Fermer");
    EXPECT_EQ(tidbits::kQuit(), "Quit");
    QCoreApplication::removeTranslator(&partial);
}

// The window's lists are taken by position: the translation keeps their length.
struct ListText {
    const char* context;
    const char* name;
    const char* separator;
    int count;
};

TEST_F(Texts, ItalianListsKeepTheirNumberOfNames) {
    useItalian();
    const ListText lists[] = {
        {"mainWin", "kInstr", ",", 33},      {"mainWin", "kTheDays", ",", 25},
        {"mainWin", "kSing", ",", 5},        {"mainWin", "HymnDays", ",", 7},
        {"mainWin", "kRagaLabels", "\r", 4},
    };
    for (const ListText& list : lists) {
        SCOPED_TRACE(list.name);
        const QString translated = localized::text(list.context, list.name, QString());
        EXPECT_EQ(text::countFields(translated, QString::fromLatin1(list.separator)), list.count);
    }
    for (const QString& day : text::split(localized::text("mainWin", "HymnDays", {}), ","))
        EXPECT_TRUE(day.endsWith(u' ')) << day.toStdString();
    for (const QString& line : text::split(localized::text("mainWin", "kRagaLabels", {}), "\r"))
        EXPECT_TRUE(line.endsWith(QLatin1String(": "))) << line.toStdString();
}

struct WindowText {
    const char* context;
    const char* name;
};

TEST_F(Texts, ItalianResourcesCoverTheOtherWindowsKeys) {
    useItalian();
    const WindowText keys[] = {
        {"mainWin", "kRefrCant"}, {"mainWin", "kTimes"},        {"mainWin", "kPsalmSpace"},
        {"mainWin", "kNoTal"},    {"mainWin", "kDo"},           {"mainWin", "kPlayScale"},
        {"mainWin", "helpTxt"},   {"aboutDialog", "kvVersion"}, {"aboutDialog", "kTovanel"},
        {"updateWin", "kUpd"},    {"updateWin", "kVersStr"},    {"updateWin", "kNotContacted"},
        {"App", "kAppleDonate"},
    };
    for (const WindowText& key : keys)
        EXPECT_FALSE(localized::text(key.context, key.name, QString()).isEmpty())
            << key.context << "." << key.name;
    EXPECT_EQ(localized::text("mainWin", "kTimes", {}), " volte");
    EXPECT_EQ(localized::text("updateWin", "kNotContacted", {}).count(u'\r'), 1);
}

TEST_F(Texts, ItalianHelpPageIsWellFormedWithItsFiveSections) {
    useItalian();
    const QString page = localized::text("mainWin", "helpTxt", QString());
    EXPECT_FALSE(page.contains(u'\n')) << "lines end in carriage returns";
    QXmlStreamReader reader(page);
    QStringList sections;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.attributes().value("class") == u"head_red")
            sections << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(sections.size(), 5);
}

} // namespace
