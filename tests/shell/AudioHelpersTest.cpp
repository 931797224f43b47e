#include "AudioHelpers.h"

#include "AppFixture.h"
#include "Desktop.h"
#include "FileTypes.h"
#include "MacFileCodes.h"
#include "RecordingDesktop.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

namespace {

const QString kInstructionsStart =
    QStringLiteral("The helper application ‘Audacity’ has been launched:");

void makeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

// An Applications folder of the test's own, with dialogs that answer as
// scripted and a desktop that records what it is asked to launch or open.
class AudioHelpersTest : public AppFixture {
  protected:
    AudioHelpersTest() { FileTypes::_Initialize(); }

    QString apps(const QString& name = {}) const {
        return name.isEmpty() ? folder.path() : QDir(folder.path()).filePath(name);
    }
    void launch() { audioHelpers::launchAudioEditor(&window, apps()); }
    bool instructionsShown() const {
        return !dialogs.messages.isEmpty() &&
               dialogs.messages.constLast().message.startsWith(kInstructionsStart);
    }

    QTemporaryDir folder;
    QWidget window;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
};

struct Layout {
    const char* name;
    QStringList folders;
    QStringList files;
    const char* launched; // empty: the not-found dialog
};

class AudioEditorLookUp : public AudioHelpersTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(AudioEditorLookUp, FoundEditorIsLaunchedThenTheInstructionsFollow) {
    for (const QString& name : GetParam().folders)
        ASSERT_TRUE(QDir().mkpath(apps(name)));
    for (const QString& name : GetParam().files)
        makeFile(apps(name));
    dialogs.buttons << dialogs::Button::Cancel;
    launch();
    const QString launched = QString::fromUtf8(GetParam().launched);
    if (launched.isEmpty()) {
        EXPECT_TRUE(desktop.launched.isEmpty());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].message, tidbits::kAudacityFailed());
        return;
    }
    EXPECT_EQ(desktop.launched, QStringList{apps(launched)});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(instructionsShown());
    EXPECT_EQ(dialogs.messages[0].explanation, tidbits::kAudacityExpl());
    EXPECT_TRUE(dialogs.messages[0].cancelCaption.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].alternateCaption.isEmpty());
    EXPECT_EQ(dialogs.parents[0], &window);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, AudioEditorLookUp,
    ::testing::Values(Layout{"BundleInsideItsFolder",
                             {"Audacity", "Audacity/Audacity.app"},
                             {},
                             "Audacity/Audacity.app"},
                      Layout{"FolderWithoutTheBundle", {"Audacity"}, {"Audacity/readme.txt"}, ""},
                      Layout{"BundleAloneIsNotLookedFor", {"Audacity.app"}, {}, ""},
                      Layout{"ProgramFile", {}, {"Audacity"}, "Audacity"},
                      Layout{"LetterCaseIgnored", {}, {"audacity"}, "audacity"},
                      Layout{"BundleNameInsideIgnoresCase",
                             {"AUDACITY"},
                             {"AUDACITY/audacity.APP"},
                             "AUDACITY/audacity.APP"},
                      Layout{"NothingThere", {}, {"Audacious"}, ""}),
    [](const ::testing::TestParamInfo<Layout>& layout) { return std::string(layout.param.name); });

TEST_F(AudioHelpersTest, NotFoundDialogOffersLocateDownloadAndCancel) {
    dialogs.buttons << dialogs::Button::Cancel;
    launch();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const dialogs::Message& notFound = dialogs.messages[0];
    EXPECT_EQ(notFound.icon, dialogs::Icon::Caution);
    EXPECT_EQ(notFound.message, tidbits::kAudacityFailed());
    EXPECT_EQ(notFound.explanation, tidbits::kAudacityFaildedExpl());
    EXPECT_EQ(notFound.actionCaption, QStringLiteral("Locate"));
    EXPECT_EQ(notFound.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_EQ(notFound.alternateCaption, QStringLiteral("Download"));
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    EXPECT_TRUE(desktop.launched.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(AudioHelpersTest, LocatedEditorIsLaunchedThenTheInstructionsFollow) {
    dialogs.buttons << dialogs::Button::Action;
    dialogs.files << QStringLiteral("/opt/audio editor/bin/audacity");
    launch();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].title, QStringLiteral("Select ‘Audacity’ application"));
    EXPECT_EQ(dialogs.fileDialogs[0].folder, apps());
    EXPECT_TRUE(dialogs.fileDialogs[0].filter.contains(QLatin1String("*.app *.exe")));
    EXPECT_EQ(desktop.launched, QStringList{QStringLiteral("/opt/audio editor/bin/audacity")});
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(instructionsShown());
}

TEST_F(AudioHelpersTest, LocateDialogsFilterIsNamedInTheLanguageInUse) {
    const struct {
        bool italian;
        const char* name;
    } cases[] = {{false, "Applications ("}, {true, "Applicazioni ("}};
    for (const auto& language : cases) {
        if (language.italian)
            useItalian();
        dialogs.buttons << dialogs::Button::Action;
        launch();
        ASSERT_FALSE(dialogs.fileDialogs.isEmpty());
        EXPECT_TRUE(dialogs.fileDialogs.constLast().filter.startsWith(QLatin1String(language.name)))
            << dialogs.fileDialogs.constLast().filter.toStdString();
    }
}

TEST_F(AudioHelpersTest, CancellingTheLocateDialogEndsTheCommand) {
    dialogs.buttons << dialogs::Button::Action;
    launch();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(desktop.launched.isEmpty());
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(AudioHelpersTest, DownloadOpensTheEditorsPageAndNothingMore) {
    dialogs.buttons << dialogs::Button::Alternate;
    launch();
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QLatin1String(settings::kAudioEditorDownloadUrl))});
    EXPECT_TRUE(desktop.launched.isEmpty());
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(AudioHelpersTest, ChosenAudioFileGetsTheMusicLibraryCreatorAndKeepsItsType) {
    const QString song = apps(QStringLiteral("psalm 23.wav"));
    makeFile(song);
    maccodes::setCodes(song, "WAVE", "auDy");
    if (maccodes::creator(song) != "auDy")
        GTEST_SKIP() << "this file system keeps no file codes";

    // A cancelled dialog changes nothing.
    audioHelpers::matchFileToMusicLibrary(&window);
    EXPECT_EQ(maccodes::creator(song), QByteArray("auDy"));

    dialogs.files << song;
    audioHelpers::matchFileToMusicLibrary(&window);
    EXPECT_EQ(maccodes::creator(song), QByteArray("hook"));
    EXPECT_EQ(maccodes::type(song), QByteArray("WAVE"));
    ASSERT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_EQ(dialogs.fileDialogs[0].title, tidbits::kSet4iTunes());
    EXPECT_TRUE(dialogs.fileDialogs[0].folder.isEmpty());
    EXPECT_TRUE(dialogs.fileDialogs[0].filter.contains(QLatin1String("(*.mp3 *.wav)")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Whether the file chosen for the music library gets its creator code: only
// an .mp3 or .wav file does; for any other the user is told why not.
struct ChosenFile {
    const char* name;
    const char* file;
    bool marked;
};

class MusicLibraryFile : public AudioHelpersTest,
                         public ::testing::WithParamInterface<ChosenFile> {};

TEST_P(MusicLibraryFile, GetsTheCreatorOnlyWhenItIsMp3OrWave) {
    const QString file = apps(QString::fromUtf8(GetParam().file));
    makeFile(file);
    maccodes::setCreator(file, "none");
    if (maccodes::creator(file) != "none")
        GTEST_SKIP() << "this file system keeps no file codes";
    dialogs.files << file;

    audioHelpers::matchFileToMusicLibrary(&window);

    if (GetParam().marked) {
        EXPECT_EQ(maccodes::creator(file), QByteArray("hook"));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        return;
    }
    EXPECT_EQ(maccodes::creator(file), QByteArray("none"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].message, audioHelpers::kOnlyMp3Wav());
    EXPECT_EQ(dialogs.messages[0].message,
              QStringLiteral("Only .mp3 and .wav files can be matched to iTunes."));
    EXPECT_EQ(dialogs.messages[0].explanation, file);
    EXPECT_EQ(dialogs.messages[0].icon, dialogs::Icon::Caution);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MusicLibraryFile,
    ::testing::Values(ChosenFile{"Mp3", "psalm.mp3", true},
                      ChosenFile{"UpperCaseWave", "PSALM.WAV", true},
                      ChosenFile{"Text", "psalm.txt", false},
                      ChosenFile{"AudioNameBeforeAnotherExtension", "psalm.wav.txt", false},
                      ChosenFile{"ExtensionWithoutItsDot", "psalmmp3", false}),
    [](const ::testing::TestParamInfo<ChosenFile>& file) { return std::string(file.param.name); });

// A launch that fails is said so, found or located alike, and the
// instructions, which say the editor has been launched, do not follow.
class FailedLaunch : public AudioHelpersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedLaunch, IsReportedInsteadOfTheInstructions) {
    const bool located = GetParam();
    const QString editor = located ? QStringLiteral("/opt/audio/audacity") : apps("Audacity");
    if (located) {
        dialogs.buttons << dialogs::Button::Action;
        dialogs.files << editor;
    } else {
        makeFile(editor);
    }
    desktop.launchesStart = false;

    launch();

    EXPECT_EQ(desktop.launched, QStringList{editor});
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const dialogs::Message& failed = dialogs.messages.constLast();
    EXPECT_EQ(failed.message, audioHelpers::kAudacityNotStarted());
    EXPECT_EQ(failed.message,
              QStringLiteral("The application \u2018Audacity\u2019 could not be started."));
    EXPECT_EQ(failed.explanation, editor);
    EXPECT_EQ(failed.icon, dialogs::Icon::Caution);
    EXPECT_FALSE(instructionsShown());
}

INSTANTIATE_TEST_SUITE_P(FoundOrLocated, FailedLaunch, ::testing::Bool());

TEST_F(AudioHelpersTest, TheHelpersOwnMessagesSpeakItalian) {
    useItalian();
    EXPECT_EQ(audioHelpers::kAudacityNotStarted(),
              QStringLiteral("Impossibile avviare l\u2019applicazione \u2018Audacity\u2019."));
    EXPECT_EQ(audioHelpers::kOnlyMp3Wav(),
              QStringLiteral("Solo i file .mp3 e .wav possono essere abbinati a iTunes."));
}

// A program file without the run bit does not start, also for root.
TEST(SystemDesktop, AProgramThatCannotRunReportsAFailedLaunch) {
    QTemporaryDir folder;
    const QString program = QDir(folder.path()).filePath(QStringLiteral("Audacity"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                              QFile::ReadOther);
    }
    desktop::SystemDesktop system;
    EXPECT_FALSE(system.launch(program));
}

// The real desktop hands the path to the system as it is: a name full of
// shell syntax starts that very program and nothing else.
TEST(SystemDesktop, LaunchesTheProgramWithoutAShell) {
    QTemporaryDir folder;
    const QString marker = QDir(folder.path()).filePath(QStringLiteral("ran"));
    const QString trap = QDir(folder.path()).filePath(QStringLiteral("trapped"));
    const QString program = QDir(folder.path())
                                .filePath(QStringLiteral("Audacity $(touch trapped); touch "
                                                         "trapped 'x' \"y\" `touch trapped`"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    desktop::SystemDesktop system;
    ASSERT_TRUE(system.launch(program));
    QElapsedTimer guard;
    guard.start();
    while (!QFile::exists(marker) && guard.elapsed() < 30000)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(trap));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("trapped"))));
}
