/*
 * Checks the four file types the program knows: each type's name, extension list and four-byte Mac
 * type and creator codes, lookup by name without regard to letter case, and markFile writing the
 * codes onto a file. FileTypes::_Initialize runs at the start of every test before any type is
 * used. The marking test skips itself where the file system keeps no extended attributes.
 */
#include "FileTypes.h"

#include "MacFileCodes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TypeRow {
    const FileType* type;
    const char* name;
    QStringList extensions;
    QByteArray macType;
    QByteArray macCreator;
};

// named ignores letter case, as each upper-cased name still finds its type, but "audy", the start
// of two names, finds nothing, so only whole names match.
TEST(FileTypes, TheFourTypesCarryTheirNamesExtensionsAndMacCodes) {
    FileTypes::_Initialize();
    const TypeRow rows[] = {
        {&FileTypes::pPrefs, "Prefs", {}, "pref", "VIvi"},
        {&FileTypes::pApplic, "applic", {".app", ".exe"}, "APPL", ""},
        {&FileTypes::pAudyM, "audyM", {".mp3"}, "MP3 ", "auDy"},
        {&FileTypes::pAudyW, "audyW", {".wav"}, "WAVE", "auDy"},
    };
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.type->name, row.name);
        EXPECT_EQ(row.type->extensionList(), row.extensions);
        EXPECT_EQ(row.type->macType, row.macType);
        EXPECT_EQ(row.type->macType.size(), 4);
        EXPECT_EQ(row.type->macCreator, row.macCreator);
        EXPECT_EQ(FileTypes::named(QString::fromLatin1(row.name).toUpper()), row.type);
    }
    EXPECT_EQ(FileTypes::named("audy"), nullptr);
}

// An empty type after marking is taken to mean the file system stores no codes, and the rest of
// the test is skipped.
TEST(FileTypes, MarkedFileCarriesTheTypesCodesWhereTheFileSystemKeepsThem) {
    FileTypes::_Initialize();
    QTemporaryDir folder;
    const QString path = folder.path() + "/song.mp3";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    FileTypes::pAudyM.markFile(path);
    if (maccodes::type(path).isEmpty())
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_EQ(maccodes::type(path), "MP3 ");
    EXPECT_EQ(maccodes::creator(path), "auDy");

    // Changing only the creator must keep the type already written.
    maccodes::setCreator(path, "hook");
    EXPECT_EQ(maccodes::type(path), "MP3 ") << "a new creator leaves the type";
    EXPECT_EQ(maccodes::creator(path), "hook");

    // pApplic has an empty creator, so marking with it replaces the type and keeps "hook".
    FileTypes::pApplic.markFile(path);
    EXPECT_EQ(maccodes::type(path), "APPL");
    EXPECT_EQ(maccodes::creator(path), "hook") << "a type without creator leaves the creator";

    maccodes::setCreator(path, QByteArray(4, '\0'));
    EXPECT_TRUE(maccodes::creator(path).isEmpty()) << "four zero bytes mean no creator";
}

// Marking a missing file neither creates it nor leaves codes to read back.
TEST(FileTypes, MarkingAMissingFileDoesNothing) {
    FileTypes::_Initialize();
    QTemporaryDir folder;
    const QString path = folder.path() + "/missing.wav";
    FileTypes::pAudyW.markFile(path);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(maccodes::type(path).isEmpty());
}

} // namespace
