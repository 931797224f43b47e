#include "SoundFontLocator.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Files are written as "<folder>/<name>"; folders "a" and "b" are searched in that order.
struct LocateCase {
    const char* title;
    std::vector<std::string> files;
    const char* configured; // relative to the temporary folder, "" for none
    const char* expected;   // "" for no font
};

void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << c.title;
}

class SoundFontLocateTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(SoundFontLocateTest, PicksByNameThenFolderThenAlphabet) {
    const LocateCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    for (const std::string& file : c.files) {
        const QString path = dir.filePath(QString::fromStdString(file));
        if (path.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(path));
            continue;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile font(path);
        ASSERT_TRUE(font.open(QIODevice::WriteOnly));
        font.write("RIFF");
    }
    const QString configured = *c.configured ? dir.filePath(c.configured) : QString();
    const QStringList folders{dir.filePath("a"), dir.filePath("b"), dir.filePath("missing")};

    const QString expected = *c.expected ? dir.filePath(c.expected) : QString();
    EXPECT_EQ(soundfont::locate(configured, folders), expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SoundFontLocateTest,
    ::testing::Values(
        LocateCase{"the preferred font wherever it is",
                   {"a/TimGM6mb.sf2", "a/Any.sf2", "b/FluidR3Mono_GM.sf3"},
                   "",
                   "b/FluidR3Mono_GM.sf3"},
        LocateCase{"the fallback font next", {"a/Any.sf2", "b/TimGM6mb.sf2"}, "", "b/TimGM6mb.sf2"},
        LocateCase{"else the first folder's first font by name",
                   {"a/zeta.sf3", "a/beta.sf2", "a/notes.txt", "b/alpha.sf2"},
                   "",
                   "a/beta.sf2"},
        LocateCase{"a later folder when the first holds none",
                   {"a/readme.txt", "b/gm.SF2"},
                   "",
                   "b/gm.SF2"},
        LocateCase{"a folder with a font's name is no font",
                   {"a/FluidR3Mono_GM.sf3/", "a/TimGM6mb.sf2"},
                   "",
                   "a/TimGM6mb.sf2"},
        LocateCase{"the configured file first",
                   {"a/FluidR3Mono_GM.sf3", "own/Mine.sf2"},
                   "own/Mine.sf2",
                   "own/Mine.sf2"},
        LocateCase{"a configured file that is gone falls back to the search",
                   {"a/TimGM6mb.sf2"},
                   "own/Gone.sf2",
                   "a/TimGM6mb.sf2"},
        LocateCase{"no font at all", {"a/readme.txt"}, "", ""}));

TEST(SoundFontLocatorTest, StandardFoldersPutTheUsersOwnFirst) {
    const QStringList folders = soundfont::standardFolders();
    for (const char* folder :
         {"/usr/share/sounds/sf3", "/usr/share/sounds/sf2", "/usr/share/soundfonts"})
        EXPECT_TRUE(folders.contains(QLatin1String(folder))) << folder;
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/sounds/sf2";
    EXPECT_LT(folders.indexOf(own), folders.indexOf("/usr/share/sounds/sf2"));
    EXPECT_GE(folders.indexOf(own), 0);
}

} // namespace
