/*
 * Tests the bundle helpers against real files in temporary folders: setProjLang adds language
 * folders to a resources folder, and setBundle inserts a bundle identifier entry into Info.plist
 * just before the first dictionary version key. Each Info.plist test writes a file, calls
 * setBundle and compares the bytes read back, so the expected results spell out which bytes change
 * and which are kept. Further tests cover the file's mode bits and the contents and resources
 * folders worked out from the executable's path.
 */
#include "Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Passed to every setBundle call; the identifier becomes this prefix followed by the executable
// name, so "cantivel" gives "org.example.cantivel".
const QByteArray kPrefix = "org.example.";
// The anchor setBundle searches for; the new entry goes in front of its first occurrence.
const QByteArray kVersionKey = "<key>CFBundleInfoDictionaryVersion</key>";
// The mode bits a file carries (Qt also reports the user's own access).
constexpr QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// setProjLang: which language folders a resources folder ends up with.
struct LanguageCase {
    // Names the instance once its blanks are removed.
    const char* title;
    // Folders made before setProjLang runs; empty for a resources folder with no language folder
    // at all.
    QStringList before;
    // The whole expected folder list, written in sorted order to match the sorted listing.
    QStringList after;
};

class LanguageFolders : public ::testing::TestWithParam<LanguageCase> {};

// The cases show that a short name such as "it.lproj" counts as the language being present, and
// that a missing language is added only under its long name. The last check looks only inside the
// first expected folder and expects it empty.
TEST_P(LanguageFolders, AddsOnlyTheLongNameOfAMissingLanguage) {
    const LanguageCase& c = GetParam();
    QTemporaryDir resources;
    for (const QString& name : c.before)
        ASSERT_TRUE(QDir(resources.path()).mkdir(name));

    bundle::setProjLang(resources.path());

    // NoDotAndDotDot leaves only the real entries, so the list compares directly with the table.
    QStringList after = QDir(resources.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.sort();
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(QDir(resources.path() + "/" + c.after.first())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Bundle, LanguageFolders,
    ::testing::Values(
        LanguageCase{"both short names", {"en.lproj", "it.lproj"}, {"en.lproj", "it.lproj"}},
        LanguageCase{"neither", {}, {"English.lproj", "Italian.lproj"}},
        LanguageCase{"long English only", {"English.lproj"}, {"English.lproj", "Italian.lproj"}},
        LanguageCase{
            "long names", {"English.lproj", "Italian.lproj"}, {"English.lproj", "Italian.lproj"}},
        LanguageCase{"short Italian only", {"it.lproj"}, {"English.lproj", "it.lproj"}}),
    [](const auto& testInfo) {
        // Instance names may not hold blanks, so "both short names" becomes "bothshortnames".
        QString name = QString::fromLatin1(testInfo.param.title);
        name.remove(u' ');
        return name.toStdString();
    });

// A resources folder that does not exist is not created to hold language folders.
TEST(Bundle, MissingResourcesFolderGetsNoLanguageFolder) {
    QTemporaryDir contents;
    bundle::setProjLang(contents.path() + "/Resources");
    EXPECT_FALSE(QFileInfo::exists(contents.path() + "/Resources"));
}

// setBundle on a real file in a folder of its own.
class InfoPlist : public ::testing::Test {
  protected:
    // folder_ is a fresh temporary folder for each test, so no test sees another's file.
    QString path() const { return folder_.path() + "/Info.plist"; }
    void write(const QByteArray& content) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read() const {
        QFile file(path());
        // Gives an empty array when the file cannot be opened, for example when Info.plist is a
        // folder.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The default name yields the identifier "org.example.cantivel".
    void setBundle(const QString& executable = QStringLiteral("cantivel")) const {
        bundle::setBundle(path(), executable, kPrefix);
    }

    QTemporaryDir folder_;
};

// The entry ends in carriage returns and three blanks while the file around it uses line feeds;
// every byte before and after the key must stay as it was.
TEST_F(InfoPlist, EntryIsInsertedBeforeTheDictionaryVersionKeyByteForByte) {
    const QByteArray before = "<dict>\n   <key>CFBundleName</key>\n   <string>x</string>\n   ";
    const QByteArray after = "\n   <string>6.0</string>\n</dict>\n";
    write(before + kVersionKey + after);

    setBundle();

    EXPECT_EQ(read(),
              before +
                  "<key>CFBundleIdentifier</key>\r   <string>org.example.cantivel</string>\r   " +
                  kVersionKey + after);
}

// "My Tunes & Co" is lowered to "my tunes & co", loses its blanks to "mytunes&co", and has its
// ampersand written as "&amp;".
TEST_F(InfoPlist, IdentifierNameIsLowerCaseWithoutBlanksAndWithEscapedAmpersands) {
    EXPECT_EQ(bundle::identifierEntry(QStringLiteral("My Tunes & Co"), kPrefix),
              QByteArray("<key>CFBundleIdentifier</key>\r   <string>org.example.mytunes&amp;co"
                         "</string>\r   "));
}

TEST_F(InfoPlist, OnlyTheFirstDictionaryVersionKeyGetsTheEntry) {
    write("a" + kVersionKey + "b" + kVersionKey + "c");
    setBundle();
    EXPECT_EQ(read(), "a" + bundle::identifierEntry("cantivel", kPrefix) + kVersionKey + "b" +
                          kVersionKey + "c");
}

// The identifier key is looked for as plain bytes, so one inside an XML comment still stops the
// rewrite.
TEST_F(InfoPlist, FileWithAnIdentifierKeyAnywhereIsLeftAlone) {
    const QByteArray content = kVersionKey + "\n<string>6.0</string>\n<!-- "
                                             "<key>CFBundleIdentifier</key> -->";
    write(content);
    setBundle();
    EXPECT_EQ(read(), content);
}

// The key match is case-sensitive: a lower-case identifier key does not count, and the entry is
// still added.
TEST_F(InfoPlist, KeyInOtherLetterCaseDoesNotCountAsAnIdentifier) {
    write("<key>cfbundleidentifier</key>" + kVersionKey);
    setBundle();
    EXPECT_EQ(read(), "<key>cfbundleidentifier</key>" +
                          bundle::identifierEntry("cantivel", kPrefix) + kVersionKey);
}

// After the first run the file holds the identifier key, so the second run leaves it unchanged.
TEST_F(InfoPlist, SecondStartChangesNothing) {
    write("<dict>" + kVersionKey + "</dict>");
    setBundle();
    const QByteArray first = read();
    setBundle();
    EXPECT_EQ(read(), first);
}

// The bytes after "<dict>" are a multibyte UTF-8 sequence; with no anchor to insert at, they must
// come back unchanged.
TEST_F(InfoPlist, WithoutTheDictionaryVersionKeyTheFileKeepsItsBytes) {
    write("<dict>\xE2\x99\xAD</dict>");
    setBundle();
    EXPECT_EQ(read(), QByteArray("<dict>\xE2\x99\xAD</dict>"));
}

TEST_F(InfoPlist, MissingFileIsNotCreated) {
    setBundle();
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(InfoPlist, UnopenableFileIsLeftAlone) {
    // A folder in place of the file makes the open fail, and setBundle must leave it in place.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("Info.plist"));
    setBundle();
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Only Info.plist may remain in the folder after the rewrite, with the same permissions as before
// and new content.
TEST_F(InfoPlist, RewriteLeavesNoOtherFileBehindAndKeepsThePermissions) {
    write(kVersionKey);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions before = QFile::permissions(path());
    setBundle();
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"Info.plist"});
    EXPECT_EQ(QFile::permissions(path()), before);
    EXPECT_NE(read(), kVersionKey);
}

// The mode of Info.plist: a file nobody may write is left alone, also when
// the program runs as root; any other keeps its mode through the rewrite.
struct PlistMode {
    // Becomes the instance name.
    const char* name;
    // The full set of mode bits given to the file before setBundle runs.
    QFile::Permissions mode;
    // Whether the content should change; false exactly for the two modes without any write bit.
    bool rewritten;
};

class InfoPlistMode : public InfoPlist, public ::testing::WithParamInterface<PlistMode> {};

TEST_P(InfoPlistMode, IsKeptAndAReadOnlyFileIsNotRewritten) {
    write(kVersionKey);
    ASSERT_TRUE(QFile::setPermissions(path(), GetParam().mode));

    setBundle();

    // Masking with kModeBits drops the user-access flags Qt adds, leaving only the file's own mode
    // bits to compare.
    EXPECT_EQ(QFile::permissions(path()) & kModeBits, GetParam().mode);
    EXPECT_EQ(read() != kVersionKey, GetParam().rewritten);
}

constexpr QFile::Permissions kRead = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

INSTANTIATE_TEST_SUITE_P(
    Modes, InfoPlistMode,
    ::testing::Values(PlistMode{"ReadOnlyForAll", kRead, false},
                      PlistMode{"ReadOnlyForTheOwner", QFile::ReadOwner, false},
                      PlistMode{"WritableForTheOwner", kRead | QFile::WriteOwner, true},
                      PlistMode{"WritableForTheGroupToo",
                                kRead | QFile::WriteOwner | QFile::WriteGroup, true},
                      PlistMode{"PrivateToTheOwner", QFile::ReadOwner | QFile::WriteOwner, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A QCoreApplication is built first, as the executable's path is asked for through the
// application. The contents folder is the parent of the executable's folder, and the resources
// folder is "Resources" inside it.
TEST(BundleFolders, ContentsFolderIsTwoLevelsAboveTheExecutable) {
    int argc = 1;
    char name[] = "app_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QDir executableFolder = QFileInfo(bundle::executableFile()).dir();
    QDir up = executableFolder;
    up.cdUp();
    EXPECT_EQ(bundle::contentsFolder(), up.absolutePath());
    EXPECT_EQ(bundle::resourcesFolder(), up.absolutePath() + "/Resources");
}

} // namespace
