#include "WindowFixture.h"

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

TEST_F(TextsTest, EnglishDefaultsKeepTheirShape) {
    EXPECT_EQ(mainWin::kInstr().size(), 340);
    EXPECT_EQ(text::split(mainWin::kInstr(), QStringLiteral(",")).size(), 33);
    EXPECT_TRUE(
        mainWin::kInstr().startsWith(QStringLiteral("Grand Piano,Bright Piano,Electric Piano")));
    EXPECT_EQ(mainWin::kTimes(), QStringLiteral(" times"));
    EXPECT_EQ(mainWin::kSelRaga(), QStringLiteral("Select a Raga..."));
    EXPECT_EQ(mainWin::kPlayScale(), QStringLiteral("Play scales"));
    EXPECT_EQ(mainWin::kDo() + mainWin::kSi() + mainWin::kLa(), QStringLiteral("CBA"));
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
    EXPECT_EQ(mainWin::kDo(), QStringLiteral("C")); // translator gone, English again
}

TEST_F(TextsTest, HelpTagsAndCaptionsComeFromTheTexts) {
    const mainWin* window = mainWin::instance();
    for (const QWidget* list :
         {static_cast<QWidget*>(PopTunes(window)), static_cast<QWidget*>(PopRefrain(window)),
          static_cast<QWidget*>(PopCant(window)), static_cast<QWidget*>(PopHymn(window))})
        EXPECT_EQ(list->toolTip(), mainWin::kPartAll());
    EXPECT_EQ(TempoSlider(window)->toolTip(), mainWin::kResetSlider());
    EXPECT_EQ(titleBtn(window)->toolTip(), mainWin::kTitleHymnTag());
}

TEST_F(TextsTest, WithoutTheTitleFontTheTitleLineFallsBack) {
    bool installed = false;
    for (const QString& family : QFontDatabase::families())
        installed = installed || text::equal(family, QStringLiteral("Apple Chancery"));
    if (installed)
        GTEST_SKIP() << "the title font is installed here";
    const mainWin* window = openedWindow();
    const QLabel* title = window->label(1);
    EXPECT_EQ(title->font().family(), QStringLiteral("Lucida Grande"));
    EXPECT_EQ(title->font().pixelSize(), 14);
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(title->geometry(), QRect(203, 120, 300, 28));
}

} // namespace
