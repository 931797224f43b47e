#include "WindowFixture.h"

#include "CatalogueTexts.h"
#include "PopupMenu.h"
#include "Text.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QTranslator>

namespace {

// Answers the main window's keys it was given, nothing else.
class WindowTranslator : public QTranslator {
  public:
    explicit WindowTranslator(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    QString translate(const char* context, const char* name, const char* = nullptr,
                      int = -1) const override {
        return qstrcmp(context, "mainWin") == 0 ? texts_.value(QLatin1String(name)) : QString();
    }
    bool isEmpty() const override { return false; }

  private:
    QHash<QString, QString> texts_;
};

class TextsTest : public WindowFixture {};

struct EnglishText {
    const char* name;
    QString (*text)();
    const char* english;
};

// Every English default of the window's texts, written out in full.
const EnglishText kEnglishTexts[] = {
    {"kInstr", WindowTexts::kInstr,
     "Grand Piano,Bright Piano,Electric Piano,Chorused Piano,Harpsichord,Celesta,Church Organ,"
     "Reed Organ,Nylon Guitar,Steel Guitar,Jazz Guitar,Violin,Viola,Cello,Contrabass,Tremolo "
     "Strings,Harp,String Ensemble,Trumpet,Trombone,Tuba,French Horn,Soprano Sax,Alto Sax,Tenor "
     "Sax,Baritone Sax,Oboe,English Horn,Bassoon,Clarinet,Flute,Bambu Flute,Sitar"},
    {"kTheDays", catalogue::texts::kTheDays,
     "Sunday,Monday 1,Monday 2,Monday 3,Monday 4,Tuesday 1,Tuesday 2,Tuesday 3,Tuesday 4,"
     "Wednesday 1,Wednesday 2,Wednesday 3,Wednesday 4,Thursday 1,Thursday 2,Thursday 3,"
     "Thursday 4,Friday 1,Friday 2,Friday 3,Friday 4,Saturday 1,Saturday 2,Saturday 3,"
     "Saturday 4"},
    {"kRefrCant", WindowTexts::kRefrCant, "Refrain for Canticle..."},
    {"kAll", WindowTexts::kAll, "All"},
    {"kNoRepeat", WindowTexts::kNoRepeat, "no repeat"},
    {"kOnce", WindowTexts::kOnce, "once"},
    {"kTimes", WindowTexts::kTimes, " times"},
    {"kPsalmSpace", catalogue::texts::kPsalmSpace, "Psalm "},
    {"kRefrPsalm", WindowTexts::kRefrPsalm, "Refrain for Psalm..."},
    {"kSelRaga", WindowTexts::kSelRaga, "Select a Raga..."},
    {"kAllMasc", WindowTexts::kAllMasc, "All"},
    {"kSing", catalogue::texts::kSing, "Evening raga,Morning raga,Dawn raga,Day raga,Night raga"},
    {"kDiesis", catalogue::texts::kDiesis, "\u266F"},
    {"kHymns", WindowTexts::kHymns, "Songs:"},
    {"kAdvent", catalogue::texts::kAdvent, "Advent "},
    {"kXmas", catalogue::texts::kXmas, "Christmas "},
    {"kLent", catalogue::texts::kLent, "Lent "},
    {"kEaster", catalogue::texts::kEaster, "Easter "},
    {"kOrdinary", catalogue::texts::kOrdinary, "Ordinary "},
    {"HymnDays", catalogue::texts::HymnDays,
     "Sunday ,Monday ,Tuesday ,Wednesday ,Thursday ,Friday ,Saturday "},
    {"kAlter", catalogue::texts::kAlter, "Optional "},
    {"kSelHymn", WindowTexts::kSelHymn, "Select a Song..."},
    {"kMatins", catalogue::texts::kMatins, "dawn (Matins)"},
    {"kLauds", catalogue::texts::kLauds, "morning (Lauds)"},
    {"kMidday", catalogue::texts::kMidday, "midday"},
    {"kVespers", catalogue::texts::kVespers, "evening (Vespers)"},
    {"kNoTal", catalogue::texts::kNoTal, "free"},
    {"kResetSlider", WindowTexts::kResetSlider,
     "Hold down Option/Alt key while clicking the Slider to reset it to Default Value."},
    {"kTitleHymn", WindowTexts::kTitleHymn, "Title of songs in Bengali"},
    {"kTitleHymnTag", WindowTexts::kTitleHymnTag,
     "When the box is not checked, titles are given in their original Latin language."},
    {"kPartAll", WindowTexts::kPartAll,
     "To play all the items starting from a given row, hold down Ctrl key (or right-click the "
     "mouse) while selecting a row."},
    {"kRagaLabels", catalogue::texts::kRagaLabels, "Raga: \rAscending: \rDescending: \rRhythm: "},
    {"kPlayScale", WindowTexts::kPlayScale, "Play scales"},
    {"kNoScale", WindowTexts::kNoScale,
     "Ascending and descending scales cannot be executed at this particular moment."},
    {"kNoScaleExpl", WindowTexts::kNoScaleExpl,
     "You have first to select a Psalm-tune, a Refrain or a song."},
    {"kNoSound", WindowTexts::kNoSound,
     "No sound font could be loaded: the melodies play without sound."},
    {"kNoSoundExpl", WindowTexts::kNoSoundExpl,
     "Install a General MIDI sound font (.sf2 or .sf3), such as FluidR3 Mono GM, then start the "
     "program again."},
    {"kPlayScaleTag", WindowTexts::kPlayScaleTag,
     "Plays the ascending and descending scales for this Raga."},
    {"kPlayScaleTagDisabled", WindowTexts::kPlayScaleTagDisabled,
     "Plays the ascending and descending scales for a selected Raga/Refrain/Song."},
    {"kDo", WindowTexts::kDo, "C"},
    {"kSi", WindowTexts::kSi, "B"},
    {"kLa", WindowTexts::kLa, "A"},
    {"kVolume", WindowTexts::kVolume, "Volume"},
    {"kTempo", WindowTexts::kTempo, "Tempo"},
    {"kInstrument", WindowTexts::kInstrument, "Instrument"},
    {"kNoteNames", WindowTexts::kNoteNames,
     "C,C\u266F,D,D\u266F,E,F,F\u266F,G,G\u266F,A,A\u266F,B"},
    {"kLit", WindowTexts::kLit, "lit"},
    {"kComingKey", WindowTexts::kComingKey, "next"},
    {"kTonicKey", WindowTexts::kTonicKey, "tonic"},
    {"kLitKeys", WindowTexts::kLitKeys, "Lit keys: "},
    {"kNextKey", WindowTexts::kNextKey, "Next key: "},
};

TEST_F(TextsTest, EveryEnglishDefaultIsWordForWord) {
    for (const EnglishText& english : kEnglishTexts)
        EXPECT_EQ(english.text(), QString::fromUtf8(english.english)) << english.name;
}

TEST_F(TextsTest, TranslatedTextsAreLookedUpAtEachUse) {
    WindowTranslator italian({{QStringLiteral("kDo"), QStringLiteral("Do")},
                              {QStringLiteral("kSi"), QStringLiteral("Si")},
                              {QStringLiteral("kNoRepeat"), QStringLiteral("nessuna ripetizione")},
                              {QStringLiteral("kTimes"), QStringLiteral(" volte")}});
    QCoreApplication::installTranslator(&italian);
    mainWin* window = openedWindow();
    QCoreApplication::removeTranslator(&italian);

    EXPECT_EQ(startBtn(window)->caption(0), QStringLiteral("Do"));
    EXPECT_EQ(startBtn(window)->caption(1), QStringLiteral("Si♭"));
    EXPECT_EQ(startBtn(window)->caption(2), QStringLiteral("A♭")); // no translation: English
    EXPECT_EQ(PopLoop(window)->caption(0), QStringLiteral("nessuna ripetizione"));
    EXPECT_EQ(PopLoop(window)->caption(7), QStringLiteral("7 volte"));
    EXPECT_EQ(WindowTexts::kDo(), QStringLiteral("C")); // translator gone, English again
}

TEST_F(TextsTest, HelpTagsAndCaptionsComeFromTheTexts) {
    const mainWin* window = builtWindow();
    for (const QWidget* list :
         {static_cast<QWidget*>(PopTunes(window)), static_cast<QWidget*>(PopRefrain(window)),
          static_cast<QWidget*>(PopCant(window)), static_cast<QWidget*>(PopHymn(window))})
        EXPECT_EQ(list->toolTip(), WindowTexts::kPartAll());
    EXPECT_EQ(TempoSlider(window)->toolTip(), WindowTexts::kResetSlider());
    EXPECT_EQ(titleBtn(window)->toolTip(), WindowTexts::kTitleHymnTag());
}

TEST_F(TextsTest, WithoutTheTitleFontTheTitleLineFallsBack) {
    bool installed = false;
    for (const QString& family : QFontDatabase::families())
        installed = installed || text::equal(family, QStringLiteral("Apple Chancery"));
    if (installed)
        GTEST_SKIP() << "the title font is installed here";
    const mainWin* window = openedWindow();
    const QLabel* title = label(window, 1);
    EXPECT_EQ(title->font().family(), QStringLiteral("Lucida Grande"));
    EXPECT_EQ(title->font().pixelSize(), 14);
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(title->geometry(), QRect(203, 120, 300, 28));
}

} // namespace
