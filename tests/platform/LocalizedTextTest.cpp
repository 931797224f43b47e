#include "LocalizedText.h"
#include "TestApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the language folders hold: a compiled translation, a damaged one or nothing.
enum class Content { Translation, Damaged, Empty };

struct LanguageCase {
    const char* title;
    const char* folder;
    Content content;
    QLocale::Language language;
    bool installed;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.title;
}

class InstallLanguageTest : public ::testing::TestWithParam<LanguageCase> {
  protected:
    InstallLanguageTest() { testApplication(); }
    ~InstallLanguageTest() override { localized::installLanguage(QString(), QLocale::English); }

    // Makes <resources>/<folder> with the content asked for.
    QString resources(const char* folder, Content content) {
        const QDir root(mRoot.path());
        root.mkpath(folder);
        const QString qm = root.filePath(QString(folder) + "/Localizable.qm");
        if (content == Content::Translation)
            QFile::copy(CANTIVEL_TEST_QM, qm);
        if (content == Content::Damaged) {
            QFile file(qm);
            if (file.open(QIODevice::WriteOnly))
                file.write("not a translation");
        }
        return mRoot.path();
    }

    QTemporaryDir mRoot;
};

TEST_P(InstallLanguageTest, TranslatesOnlyWhatTheLanguageFolderHolds) {
    const LanguageCase& c = GetParam();
    const QString dir = resources(c.folder, c.content);
    EXPECT_EQ(localized::installLanguage(dir, QLocale(c.language)), c.installed);
    EXPECT_EQ(localized::text("mainWin", "kAll", "All"), c.installed ? "Tutti" : "All");
    EXPECT_EQ(localized::text("mainWin", "kNone", "None"), "None") << "a missing key stays English";
    EXPECT_EQ(localized::text("aboutDialog", "kAll", "Everything"), "Everything");
    // Qt's own texts, such as its dialogs' buttons and labels, speak the same language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              c.installed ? "Annulla" : "Cancel");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              c.installed ? "Cerca in:" : "Look in:");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstallLanguageTest,
    ::testing::Values(
        LanguageCase{"code", "it.lproj", Content::Translation, QLocale::Italian, true},
        LanguageCase{"name", "Italian.lproj", Content::Translation, QLocale::Italian, true},
        LanguageCase{"other language", "it.lproj", Content::Translation, QLocale::English, false},
        LanguageCase{"no file", "it.lproj", Content::Empty, QLocale::Italian, false},
        LanguageCase{"damaged file", "Italian.lproj", Content::Damaged, QLocale::Italian, false},
        LanguageCase{"no folder", "fr.lproj", Content::Translation, QLocale::Italian, false}));

TEST(LocalizedTextTest, WithoutAnyTranslationTheDefaultIsUsed) {
    testApplication();
    EXPECT_EQ(localized::text("tidbits", "kPsTune", "Psalm-tune"), "Psalm-tune");
}

TEST(LocalizedTextTest, ChoosingAnotherLanguageDropsTheFormerTranslation) {
    testApplication();
    QTemporaryDir root;
    const QDir dir(root.path());
    dir.mkpath("it.lproj");
    dir.mkpath("en.lproj");
    ASSERT_TRUE(QFile::copy(CANTIVEL_TEST_QM, dir.filePath("it.lproj/Localizable.qm")));

    ASSERT_TRUE(localized::installLanguage(root.path(), QLocale(QLocale::Italian)));
    EXPECT_EQ(localized::text("mainWin", "kAll", "All"), "Tutti");
    EXPECT_FALSE(localized::installLanguage(root.path(), QLocale(QLocale::English)));
    EXPECT_EQ(localized::text("mainWin", "kAll", "All"), "All");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

// A text around a value the build sets, such as an address: whatever the
// language says, the value is the build's, written as it is (percent signs too).
struct AroundCase {
    const char* title;
    QLocale::Language language;
    const char* context;
    const char* name;
    const char* englishDefault;
    const char* expected;
};

TEST(LocalizedTextTest, TextAroundABuildValueKeepsTheValueInEveryLanguage) {
    testApplication();
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("it.lproj"));
    ASSERT_TRUE(
        QFile::copy(CANTIVEL_TEST_QM, QDir(root.path()).filePath("it.lproj/Localizable.qm")));
    const QString value = QStringLiteral("https://own.example/a%20b/%1");
    const AroundCase cases[] = {
        {"English", QLocale::English, "App", "kAppleDonate", "%1", "<v>"},
        {"translated around the value", QLocale::Italian, "App", "kAppleDonate", "%1",
         "<v>?lingua=it"},
        {"translation holding an address", QLocale::Italian, "aboutDialog", "kTovanel", "%1",
         "<v>"},
        {"key not translated", QLocale::Italian, "updateWin", "kNotContacted",
         "\u201C%1\u201D could not be contacted.", "\u201C<v>\u201D could not be contacted."},
    };
    for (const AroundCase& c : cases) {
        SCOPED_TRACE(c.title);
        localized::installLanguage(root.path(), QLocale(c.language));
        EXPECT_EQ(
            localized::textAround(c.context, c.name, QString::fromUtf8(c.englishDefault), value),
            QString::fromUtf8(c.expected).replace(QStringLiteral("<v>"), value));
    }
    localized::installLanguage(QString(), QLocale::English);
}

} // namespace
