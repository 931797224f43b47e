#include "SoundFontLocator.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Files are written as "<folder>/<name>", links as "<folder>/<name>-><target>";
// folders "a" and "b" are searched in that order.
struct CandidatesCase {
    const char* title;
    std::vector<std::string> files;
    const char* configured; // relative to the temporary folder, "" for none
    std::vector<std::string> expected;
};

void PrintTo(const CandidatesCase& c, std::ostream* os) {
    *os << c.title;
}

class SoundFontCandidatesTest : public ::testing::TestWithParam<CandidatesCase> {};

TEST_P(SoundFontCandidatesTest, OrderedByNameThenFolderThenAlphabet) {
    const CandidatesCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    for (const std::string& file : c.files) {
        const QStringList linkAndTarget = QString::fromStdString(file).split(QStringLiteral("->"));
        const QString path = dir.filePath(linkAndTarget.first());
        if (path.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(path));
            continue;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        if (linkAndTarget.size() == 2) {
            ASSERT_TRUE(QFile::link(dir.filePath(linkAndTarget.last()), path));
            continue;
        }
        QFile font(path);
        ASSERT_TRUE(font.open(QIODevice::WriteOnly));
        font.write("RIFF");
    }
    const QString configured = *c.configured ? dir.filePath(c.configured) : QString();
    const QStringList folders{dir.filePath("a"), dir.filePath("b"), dir.filePath("missing")};

    QStringList expected;
    for (const std::string& font : c.expected)
        expected << dir.filePath(QString::fromStdString(font));
    EXPECT_EQ(soundfont::candidates(configured, folders), expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SoundFontCandidatesTest,
    ::testing::Values(CandidatesCase{"the preferred font wherever it is",
                                     {"a/TimGM6mb.sf2", "a/Any.sf2", "b/FluidR3Mono_GM.sf3"},
                                     "",
                                     {"b/FluidR3Mono_GM.sf3", "a/TimGM6mb.sf2", "a/Any.sf2"}},
                      CandidatesCase{"the fallback font next",
                                     {"a/Any.sf2", "b/TimGM6mb.sf2"},
                                     "",
                                     {"b/TimGM6mb.sf2", "a/Any.sf2"}},
                      CandidatesCase{"then each folder's fonts by name",
                                     {"a/zeta.sf3", "a/beta.sf2", "a/notes.txt", "b/alpha.sf2"},
                                     "",
                                     {"a/beta.sf2", "a/zeta.sf3", "b/alpha.sf2"}},
                      CandidatesCase{"a later folder when the first holds none",
                                     {"a/readme.txt", "b/gm.SF2"},
                                     "",
                                     {"b/gm.SF2"}},
                      CandidatesCase{"a folder with a font's name is no font",
                                     {"a/FluidR3Mono_GM.sf3/", "a/TimGM6mb.sf2"},
                                     "",
                                     {"a/TimGM6mb.sf2"}},
                      CandidatesCase{"the configured file first",
                                     {"a/FluidR3Mono_GM.sf3", "own/Mine.sf2"},
                                     "own/Mine.sf2",
                                     {"own/Mine.sf2", "a/FluidR3Mono_GM.sf3"}},
                      CandidatesCase{"a configured file that is gone falls back to the search",
                                     {"a/TimGM6mb.sf2"},
                                     "own/Gone.sf2",
                                     {"a/TimGM6mb.sf2"}},
                      CandidatesCase{"a font found twice is tried once",
                                     {"a/TimGM6mb.sf2", "b/default-GM.sf2->a/TimGM6mb.sf2"},
                                     "a/TimGM6mb.sf2",
                                     {"a/TimGM6mb.sf2"}},
                      CandidatesCase{"a link to a missing font is none",
                                     {"a/default-GM.sf2->a/gone.sf2", "b/Any.sf3"},
                                     "",
                                     {"b/Any.sf3"}},
                      CandidatesCase{"no font at all", {"a/readme.txt"}, "", {}}));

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
