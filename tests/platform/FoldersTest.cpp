#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A runtime folder of the test's own in XDG_RUNTIME_DIR.
class TemporaryFolder : public ::testing::Test {
  protected:
    TemporaryFolder() : oldRuntime_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }
    ~TemporaryFolder() override { qputenv("XDG_RUNTIME_DIR", oldRuntime_); }

    QString ourName() const {
        return runtime_.path() + "/cantivel-" + QString::number(::geteuid());
    }
    static void writeFile(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    static QStringList entries(const QString& path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    QByteArray oldRuntime_;
    QTemporaryDir runtime_;
    QTemporaryDir outside_;
};

TEST_F(TemporaryFolder, IsCreatedPrivateInsideTheRuntimeFolder) {
    EXPECT_EQ(folders::temporaryFolder(), ourName());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(ourName()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(folders::helpFolder(), ourName() + "/HelpContainerCantivel");
}

TEST_F(TemporaryFolder, OurFolderOpenToOthersIsMadePrivate) {
    ASSERT_TRUE(QDir().mkdir(ourName()));
    ::chmod(QFile::encodeName(ourName()).constData(), 0777);
    EXPECT_EQ(folders::temporaryFolder(), ourName());
    struct stat st {};
    ::lstat(QFile::encodeName(ourName()).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TemporaryFolder, LinkUnderItsNameIsNeverUsed) {
    ASSERT_TRUE(QFile::link(outside_.path(), ourName()));
    EXPECT_TRUE(folders::temporaryFolder().isEmpty());
    EXPECT_TRUE(folders::helpFolder().isEmpty());
}

TEST_F(TemporaryFolder, FolderOfSomeoneElseIsNeverUsed) {
    ASSERT_TRUE(QDir().mkdir(ourName()));
    if (::chown(QFile::encodeName(ourName()).constData(), ::geteuid() + 1, -1) != 0)
        GTEST_SKIP() << "only the superuser can give a folder away";
    EXPECT_TRUE(folders::temporaryFolder().isEmpty());
}

TEST_F(TemporaryFolder, FileUnderItsNameIsNeverUsed) {
    writeFile(ourName());
    EXPECT_TRUE(folders::temporaryFolder().isEmpty());
}

TEST_F(TemporaryFolder, RemovalDeletesTheEntriesLastFirstThenTheFolder) {
    const QString help = folders::helpFolder();
    ASSERT_TRUE(QDir().mkpath(help));
    writeFile(help + "/a.html");
    writeFile(help + "/b.html");
    int steps = 0;
    EXPECT_TRUE(folders::removeFolderOneLevel(folders::temporaryFolder(), folders::kHelpFolderName,
                                              [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(QFileInfo::exists(help));
}

TEST_F(TemporaryFolder, RemovalLeavesWhatLinksInsidePointTo) {
    const QString help = folders::helpFolder();
    ASSERT_TRUE(QDir().mkpath(help));
    writeFile(outside_.path() + "/precious.txt");
    ASSERT_TRUE(QFile::link(outside_.path() + "/precious.txt", help + "/file link"));
    ASSERT_TRUE(QFile::link(outside_.path(), help + "/folder link"));

    folders::removeFolderOneLevel(folders::temporaryFolder(), folders::kHelpFolderName);

    EXPECT_FALSE(QFileInfo::exists(help));
    EXPECT_EQ(entries(outside_.path()), QStringList{"precious.txt"});
}

TEST_F(TemporaryFolder, RemovalOfAPlantedLinkTakesTheLinkOnly) {
    const QString help = folders::helpFolder();
    writeFile(outside_.path() + "/precious.txt");
    ASSERT_TRUE(QFile::link(outside_.path(), help));

    EXPECT_TRUE(
        folders::removeFolderOneLevel(folders::temporaryFolder(), folders::kHelpFolderName));

    EXPECT_FALSE(QFileInfo(help).isSymLink());
    EXPECT_EQ(entries(outside_.path()), QStringList{"precious.txt"});
}

TEST_F(TemporaryFolder, SubFolderThatIsNotEmptyStaysAndSoDoesTheFolder) {
    const QString help = folders::helpFolder();
    ASSERT_TRUE(QDir().mkpath(help + "/inner"));
    ASSERT_TRUE(QDir().mkpath(help + "/empty"));
    writeFile(help + "/inner/kept.txt");
    writeFile(help + "/page.html");

    folders::removeFolderOneLevel(folders::temporaryFolder(), folders::kHelpFolderName);

    EXPECT_EQ(entries(help), QStringList{"inner"});
    EXPECT_TRUE(QFileInfo::exists(help + "/inner/kept.txt"));
}

TEST_F(TemporaryFolder, RemovingAMissingFolderReportsNothingThere) {
    EXPECT_FALSE(
        folders::removeFolderOneLevel(folders::temporaryFolder(), folders::kHelpFolderName));
    EXPECT_FALSE(folders::removeFolderOneLevel(runtime_.path() + "/gone", "x"));
}

} // namespace
