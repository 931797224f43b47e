/*
 * Checks how the player window keeps its settings in an eighteen-byte record in a preferences
 * file. It covers the encoding itself and loading at start, with defaults when the file is
 * missing, short, out of range or not a regular file, or when it places the window off every
 * screen. It also covers saving on close or through writePref. shownWindow gives a window that has
 * already loaded the file, while openedWindow's windows load it only when the test calls readPref.
 * Helper classes put the file system into a hard state for one scope each, and tests that cannot
 * set that state up skip rather than fail.
 */
#include "WindowFixture.h"

#include "FilledRectangle.h"
#include "LogRecorder.h"
#include "PopupMenu.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSlider>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a byte array one byte per value, so a table can mix small numbers with hex values such as
// 0xFF.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// top 40, left 300, volume 90, Flute, tempo -20, repeat row 3, notes off,
// coda on, tonic B flat, reserved, Bengali titles on.
const QByteArray kSaved = bytes({0, 40, 1, 44, 0, 90, 0, 30, 0xFF, 0xEC, 0, 3, 0, 1, 0, 1, 0, 1});

// Plants content straight in the preferences file without preferences::write, so a test can start
// a window over any record, damaged or overlong. The ASSERT here leaves only this helper, not the
// calling test.
void writeFile(const QByteArray& content) {
    QFile file(preferences::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing or unreadable file reads as an empty array, which is the content the damaged-file case
// named empty expects to remain.
QByteArray fileContent() {
    QFile file(preferences::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Round trip: encode must give kSaved byte for byte, and decoding kSaved over a default fallback
// must give back every field.
TEST(PreferencesRecord, EncodesEighteenBigEndianBytes) {
    preferences::Record r;
    r.top = 40;
    r.left = 300;
    r.volume = 90;
    r.instrumentRow = 30;
    r.tempo = -20;
    r.repeatRow = 3;
    r.showNotes = false;
    r.coda = true;
    r.tonicRow = 1;
    r.bengaliTitles = true;
    EXPECT_EQ(preferences::encode(r), kSaved);
    EXPECT_EQ(preferences::decode(kSaved, {}), r);
}

TEST(PreferencesRecord, FieldsPastTheEndKeepTheFallback) {
    preferences::Record fallback;
    fallback.top = 7;
    // Only fields wholly inside the five bytes are taken. Top and left fill four bytes, and the
    // fifth starts the volume but cannot complete it, so the volume and everything after it keep
    // the fallback, while top still replaces the fallback's 7.
    const preferences::Record r = preferences::decode(kSaved.left(5), fallback);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.volume, fallback.volume); // one byte of it only
    EXPECT_EQ(r.instrumentRow, fallback.instrumentRow);
}

class PreferencesTest : public WindowFixture {
  protected:
    // These are the values a window shows when nothing usable is loaded. Velocity follows the
    // volume slider, instrument row 11 goes with instrument 41 on output, and tonic row 0 gives
    // Rec 24 the fill that a saved tonic row 1 moves to Rec 22.
    void expectDefaults(const mainWin* window) {
        EXPECT_EQ(VolSlider(window)->value(), 100);
        EXPECT_EQ(window->session().player().velocity, 100);
        EXPECT_EQ(instrumPop(window)->selectedRow(), 11);
        EXPECT_EQ(output.instrument(), 41);
        EXPECT_EQ(TempoSlider(window)->value(), 0);
        EXPECT_EQ(PopLoop(window)->selectedRow(), 0);
        EXPECT_TRUE(showNotesBox(window)->isChecked());
        EXPECT_TRUE(codaBtn(window)->isChecked());
        EXPECT_FALSE(titleBtn(window)->isChecked());
        EXPECT_EQ(startBtn(window)->selectedRow(), 0);
        EXPECT_EQ(Rec(window, 24)->fillColor(), 0xAFE5FFu);
    }
    // A preferences folder that can never be made: its parent is a file.
    void placeFolderUnderAFile() {
        // A plain file is created in the fixture's folder, and the preferences folder is set to a
        // path beneath that file, so no folder or file can ever be made there.
        const QString blocker = folder.filePath(QStringLiteral("not a folder"));
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        preferences::setFolder(blocker + QStringLiteral("/inside"));
    }
};

TEST_F(PreferencesTest, FirstRunShowsTheDefaultsCentredAndWritesThem) {
    // The window has not read the file yet, so its place before readPref is the centred place that
    // the first run must keep and write.
    mainWin* window = openedWindow();
    const QPoint centred = window->geometry().topLeft();
    window->readPref();
    EXPECT_TRUE(window->isVisible());
    expectDefaults(window);
    EXPECT_EQ(window->geometry().topLeft(), centred);
    // A default Record with only the position filled in is what the first run must write.
    preferences::Record expected;
    expected.top = qint16(centred.y());
    expected.left = qint16(centred.x());
    EXPECT_EQ(fileContent(), preferences::encode(expected));
}

TEST_F(PreferencesTest, SavedSettingsAndPositionComeBack) {
    writeFile(kSaved);
    mainWin* window = shownWindow();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(300, 40));
    EXPECT_EQ(VolSlider(window)->value(), 90);
    EXPECT_EQ(window->session().player().velocity, 90);
    EXPECT_EQ(instrumPop(window)->caption(instrumPop(window)->selectedRow()),
              QStringLiteral("Flute"));
    EXPECT_EQ(output.instrument(), 74); // without the list being touched
    EXPECT_EQ(TempoSlider(window)->value(), -20);
    EXPECT_EQ(PopLoop(window)->selectedRow(), 3);
    EXPECT_FALSE(showNotesBox(window)->isChecked());
    EXPECT_TRUE(codaBtn(window)->isChecked());
    EXPECT_TRUE(titleBtn(window)->isChecked());
    EXPECT_EQ(startBtn(window)->selectedRow(), 1);
    EXPECT_EQ(window->session().lowerOctave(), 1);
    EXPECT_EQ(Rec(window, 22)->fillColor(), 0xAFE5FFu);
    EXPECT_EQ(Rec(window, 24)->fillColor(), 0xFFFFFFu);
}

TEST_F(PreferencesTest, ChangedSettingsSurviveAClose) {
    mainWin* window = shownWindow();
    // The move and every control change must reach the file through close alone; no writePref is
    // called here.
    window->move(123, 77);
    const QPoint moved = window->geometry().topLeft();
    instrumPop(window)->setSelectedRow(30);
    TempoSlider(window)->setValue(-20);
    PopLoop(window)->setSelectedRow(3);
    startBtn(window)->setSelectedRow(1);
    showNotesBox(window)->click();
    window->close();
    delete window;

    // Resetting the output instrument shows that the next window sends the saved instrument itself
    // instead of finding it already set.
    output.setInstrument(1);
    mainWin* next = shownWindow();
    EXPECT_EQ(next->geometry().topLeft(), moved);
    EXPECT_EQ(output.instrument(), 74);
    EXPECT_EQ(TempoSlider(next)->value(), -20);
    EXPECT_EQ(PopLoop(next)->selectedRow(), 3);
    EXPECT_FALSE(showNotesBox(next)->isChecked());
    EXPECT_EQ(Rec(next, 22)->fillColor(), 0xAFE5FFu);
}

TEST_F(PreferencesTest, ReservedByteIsIgnoredAndWrittenAsZero) {
    QByteArray reservedSet = kSaved;
    // Byte 16 is the reserved one. A value there must disturb no field around it, and the write
    // must zero it, so the output equals kSaved again.
    reservedSet[16] = char(0x5A);
    writeFile(reservedSet);
    mainWin* window = shownWindow();
    EXPECT_EQ(VolSlider(window)->value(), 90);
    EXPECT_TRUE(titleBtn(window)->isChecked());
    window->writePref();
    EXPECT_EQ(fileContent(), kSaved);
}

TEST_F(PreferencesTest, LongerFileLoadsItsFirstEighteenBytesAndIsCutAtTheNextWrite) {
    // The record is read from the front of the file and the trailing bytes are ignored. The next
    // write replaces the whole file, so the extra bytes vanish.
    writeFile(kSaved + QByteArray("extra bytes"));
    mainWin* window = shownWindow();
    EXPECT_EQ(VolSlider(window)->value(), 90);
    window->writePref();
    EXPECT_EQ(fileContent(), kSaved);
}

// A volume and a tempo offset as saved, and what the sliders show after a
// restart; values outside a slider's range come back as its default.
struct SliderValues {
    const char* name;
    int storedVolume;
    int storedTempo;
    int volume;
    int tempo;
};

class SliderValuesTest : public PreferencesTest,
                         public ::testing::WithParamInterface<SliderValues> {};

TEST_P(SliderValuesTest, ComeBackAfterARestart) {
    const SliderValues& v = GetParam();
    // Starts from kSaved so that only the volume and the tempo differ from a sound record.
    preferences::Record stored = preferences::decode(kSaved, {});
    stored.volume = qint16(v.storedVolume);
    stored.tempo = qint16(v.storedTempo);
    writeFile(preferences::encode(stored));

    mainWin* window = shownWindow();
    EXPECT_EQ(VolSlider(window)->value(), v.volume);
    EXPECT_EQ(window->session().player().velocity, v.volume);
    EXPECT_EQ(TempoSlider(window)->value(), v.tempo);
    // Closing saves the settings, so the second window checks that the shown values, including
    // defaults that replaced out-of-range ones, are written back and read again unchanged.
    window->close();
    delete window;

    mainWin* next = shownWindow();
    EXPECT_EQ(VolSlider(next)->value(), v.volume);
    EXPECT_EQ(TempoSlider(next)->value(), v.tempo);
}

// Worked bounds: volume 10 and 127 and tempo -50 and 50 are the edges that load as stored. One
// step past an edge, 9 or 128 for volume and -51 or 51 for tempo, brings back volume 100 and tempo
// 0.
INSTANTIATE_TEST_SUITE_P(Sliders, SliderValuesTest,
                         ::testing::Values(SliderValues{"minimum", 10, -50, 10, -50},
                                           SliderValues{"maximum", 127, 50, 127, 50},
                                           SliderValues{"middle", 68, 0, 68, 0},
                                           SliderValues{"below_the_range", 9, -51, 100, 0},
                                           SliderValues{"above_the_range", 128, 51, 100, 0}),
                         [](const ::testing::TestParamInfo<SliderValues>& param) {
                             return std::string(param.param.name);
                         });

// A planted file and the control values expected after reading it; the three row fields are rows
// of the matching popup menus.
struct Damaged {
    const char* name;
    QByteArray content;
    int volume;
    int instrumentRow;
    int tempo;
    int repeatRow;
    bool showNotes;
    int tonicRow;
};

class DamagedPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedPreferencesTest, LoadsWhatIsSoundAndDefaultsTheRest) {
    const Damaged& d = GetParam();
    writeFile(d.content);
    mainWin* window = openedWindow();
    window->readPref();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(VolSlider(window)->value(), d.volume);
    EXPECT_EQ(instrumPop(window)->selectedRow(), d.instrumentRow);
    EXPECT_EQ(TempoSlider(window)->value(), d.tempo);
    EXPECT_EQ(PopLoop(window)->selectedRow(), d.repeatRow);
    EXPECT_EQ(showNotesBox(window)->isChecked(), d.showNotes);
    EXPECT_EQ(startBtn(window)->selectedRow(), d.tonicRow);
    EXPECT_EQ(window->session().lowerOctave(), d.tonicRow);
    EXPECT_EQ(fileContent(), d.content); // rewritten only when the window closes
}

// Six bytes hold the position and volume only, so volume 90 loads and the rest default. Nine bytes
// add instrument row 30 but split the tempo, so the tempo stays 0. Fourteen bytes carry fields up
// to notes off but stop before the tonic, which stays row 0. In the last two files the fields
// outside their ranges default one by one, and the show-notes value is still taken from the file.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferencesTest,
    ::testing::Values(Damaged{"empty", QByteArray(), 100, 11, 0, 0, true, 0},
                      Damaged{"position_and_volume_only", kSaved.left(6), 90, 11, 0, 0, true, 0},
                      Damaged{"ends_inside_the_tempo", kSaved.left(9), 90, 30, 0, 0, true, 0},
                      Damaged{"ends_before_the_tonic", kSaved.left(14), 90, 30, -20, 3, false, 0},
                      Damaged{"out_of_range",
                              bytes({0, 40, 1, 44, 1, 44, 0, 33, 0, 51, 0, 21, 0, 1, 0, 3, 0, 0}),
                              100, 11, 0, 0, false, 0},
                      Damaged{"negative_rows",
                              bytes({0, 40, 1, 44, 0, 9, 0xFF, 0xFF, 0xFF, 0xCD, 0xFF, 0xFF, 1, 1,
                                     0xFF, 0xFF, 0, 0}),
                              100, 11, 0, 0, true, 0}),
    [](const ::testing::TestParamInfo<Damaged>& param) { return std::string(param.param.name); });

// With a folder that can never exist, the window still opens with the defaults, preferences::write
// returns false, and closing must not fail beyond that.
TEST_F(PreferencesTest, UnwritableFolderLosesTheSettingsButNothingElse) {
    placeFolderUnderAFile();
    mainWin* window = shownWindow();
    expectDefaults(window);
    EXPECT_FALSE(preferences::write(kSaved));
    window->close();
}

TEST_F(PreferencesTest, NothingSavedIsReportedOnStandardError) {
    placeFolderUnderAFile();
    mainWin* window = shownWindow();

    ::testing::internal::CaptureStderr();
    // The message must name both the problem and the file, so that the user can tell which
    // settings were lost.
    window->writePref();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("settings could not be saved"), std::string::npos) << said;
    EXPECT_NE(said.find("Cantivel Preferences"), std::string::npos) << said;
}

TEST_F(PreferencesTest, NothingSavedIsAWarningOfTheSettingsCategory) {
    placeFolderUnderAFile();
    mainWin* window = shownWindow();

    // LogRecorder collects Qt log lines while it lives. Exactly one line shows that the failure is
    // reported once, as a warning in the cantivel.settings category.
    const LogRecorder log;
    window->writePref();

    ASSERT_EQ(LogRecorder::lines().size(), 1u);
    const LogRecorder::Line& line = LogRecorder::lines().front();
    EXPECT_EQ(line.type, QtWarningMsg);
    EXPECT_EQ(line.category, "cantivel.settings");
    EXPECT_TRUE(line.text.contains("the settings could not be saved")) << line.text.toStdString();
    EXPECT_TRUE(line.text.contains("Cantivel Preferences")) << line.text.toStdString();
}

// A folder that takes no new entries while the files in it stay writable: for
// an ordinary user a folder without write permission; root passes that check,
// so for root the folder is made immutable. Opened again at the end.
class ClosedFolder {
  public:
    // Other users lose the write bit on the folder; root passes permission checks, so the
    // immutable attribute is set instead. mClosed records whether either step worked, and the
    // callers skip when it did not.
    explicit ClosedFolder(const QString& path) : mPath(path.toLocal8Bit()) {
        if (geteuid() != 0)
            mClosed = chmod(mPath.constData(), 0555) == 0;
        else
            mClosed = setImmutable(true);
    }
    // Undoes only a closing that succeeded, by the same route: mode 0755 for other users, and
    // clearing the immutable flag for root.
    ~ClosedFolder() {
        if (!mClosed)
            return;
        if (geteuid() != 0)
            chmod(mPath.constData(), 0755);
        else
            setImmutable(false);
    }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

    bool closed() const { return mClosed; }

  private:
    // Reads the folder's attribute flags first and changes only the immutable bit, so any other
    // flag survives. A failed open or ioctl, as on a file system without these flags, gives false.
    bool setImmutable(bool on) const {
        const int fd = open(mPath.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }

    QByteArray mPath;
    bool mClosed = false;
};

// With new entries refused, the new record can only reach the file by writing into the existing
// one. That write must succeed with nothing said on standard error.
TEST_F(PreferencesTest, AFolderThatTakesNoNewFilesStillGetsTheSettingsInTheFile) {
    writeFile(kSaved);
    mainWin* window = shownWindow();
    TempoSlider(window)->setValue(7);
    ClosedFolder closed(folder.path());
    if (!closed.closed())
        GTEST_SKIP() << "this file system cannot close a folder to new files";
    {
        // Guards the premise: if a new file can still be created here, the folder is not closed
        // and the test would prove nothing.
        QFile probe(folder.filePath(QStringLiteral("probe")));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder still takes new files";
    }

    ::testing::internal::CaptureStderr();
    window->writePref();
    const std::string said = ::testing::internal::GetCapturedStderr();

    preferences::Record expected = preferences::decode(kSaved, {});
    expected.tempo = 7;
    EXPECT_EQ(fileContent(), preferences::encode(expected));
    EXPECT_EQ(said, "");
}

// While this lives the process may write no byte to a regular file: with a
// file size limit of 0 every such write fails (EFBIG), and the signal that
// would end the process is ignored.
class NoFileWrites {
  public:
    // Only the soft limit drops to 0 and the hard limit stays, so the destructor can raise the
    // soft limit again without privilege. SIGXFSZ is ignored before the limit is set, because
    // otherwise a write past the limit would end the process instead of failing.
    NoFileWrites() {
        getrlimit(RLIMIT_FSIZE, &mOldLimit);
        mOldAction = signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, mOldLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileWrites() {
        // The limit is restored before the signal's action, so no write in between can raise
        // SIGXFSZ while it still has its old action.
        setrlimit(RLIMIT_FSIZE, &mOldLimit);
        signal(SIGXFSZ, mOldAction);
    }
    NoFileWrites(const NoFileWrites&) = delete;
    NoFileWrites& operator=(const NoFileWrites&) = delete;

  private:
    rlimit mOldLimit{};
    void (*mOldAction)(int) = SIG_DFL;
};

TEST_F(PreferencesTest, AFolderThatTakesNoNewFilesKeepsTheOldRecordWhenTheWriteFails) {
    writeFile(kSaved);
    mainWin* window = shownWindow();
    TempoSlider(window)->setValue(7);
    ClosedFolder closed(folder.path());
    if (!closed.closed())
        GTEST_SKIP() << "this file system cannot close a folder to new files";

    const LogRecorder log;
    {
        // Scoped so that writes fail during this writePref only. The folder is also closed, so the
        // in-place write is the only way to save, and it fails.
        const NoFileWrites failing;
        window->writePref();
    }

    // The failed save must leave the old eighteen bytes intact, not a truncated or partly written
    // file, and must log one warning.
    EXPECT_EQ(fileContent(), kSaved);
    ASSERT_EQ(LogRecorder::lines().size(), 1u);
    EXPECT_TRUE(LogRecorder::lines().front().text.contains("the settings could not be saved"));
}

TEST_F(PreferencesTest, AFolderThatTakesNoNewFilesGetsALongerFileCutToTheRecord) {
    writeFile(kSaved + QByteArray("extra bytes"));
    mainWin* window = shownWindow();
    ClosedFolder closed(folder.path());
    if (!closed.closed())
        GTEST_SKIP() << "this file system cannot close a folder to new files";

    // With no new file possible, the in-place write must also truncate, or the extra bytes would
    // remain after the record.
    window->writePref();

    EXPECT_EQ(fileContent(), kSaved);
}

// A file system of four pages mounted over a folder and seen by this thread
// only: the thread moves to a mount namespace of its own, whose mounts reach
// no other, and goes back to its old one (and its old working folder) at the
// end. It takes the right to mount, which root has.
class TinyFileSystem {
  public:
    // All the setting up happens here; when mounted is false, whyNot holds the first failing step
    // with its errno text.
    explicit TinyFileSystem(const QString& folder) : mFolder(folder.toLocal8Bit()) {
        mMounted = mountInANamespaceOfItsOwn();
    }
    ~TinyFileSystem() {
        // The tmpfs is detached before the thread leaves, since it exists only in the thread's own
        // namespace.
        if (mMounted)
            umount2(mFolder.constData(), MNT_DETACH);
        // Joining a mount namespace also moves the working folder to its root.
        if (mOwnNamespace &&
            (setns(mOldNamespace, CLONE_NEWNS) != 0 || fchdir(mOldWorkingFolder) != 0))
            ADD_FAILURE() << "the thread cannot go back to its mount namespace";
        // Each descriptor is closed on its own, since either one may have opened without the
        // other.
        for (const int fd : {mOldNamespace, mOldWorkingFolder})
            if (fd >= 0)
                close(fd);
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool mounted() const { return mMounted; }
    const std::string& whyNot() const { return mWhyNot; }

    // Takes every free byte with a file of its own; true once a write has
    // met a full file system.
    bool fill() const {
        // Writes whole 4096-byte blocks until one fails with ENOSPC. Sixty-four blocks are 256
        // KiB, far beyond the 16k mount, so a full file system is always reached. A write that
        // fails with another error leaves full false and the loop goes on.
        const int fd =
            open((mFolder + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'x');
        bool full = false;
        // The file system has room for a few blocks only.
        for (int i = 0; i < 64 && !full; ++i)
            full = ::write(fd, block.data(), block.size()) < 0 && errno == ENOSPC;
        close(fd);
        return full;
    }

  private:
    bool mountInANamespaceOfItsOwn() {
        // The mount namespace is opened per thread through /proc/thread-self, and the working
        // folder is kept as a descriptor, because going back later needs the first and setns
        // resets the second.
        mOldNamespace = open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        mOldWorkingFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (mOldNamespace < 0 || mOldWorkingFolder < 0)
            return refuse("the thread's mount namespace cannot be opened");
        // CLONE_NEWNS copies the mounts into a namespace of this thread's own. Without the right
        // to mount this fails, and the test skips with the reason.
        if (unshare(CLONE_NEWNS) != 0)
            return refuse("no mount namespace of its own may be made");
        // Set before any later step can fail, so that the destructor still returns the thread to
        // its old namespace.
        mOwnNamespace = true;
        // Marks every mount private recursively, so the tmpfs mounted next cannot propagate back
        // into the old namespace through shared mounts.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return refuse("the mounts cannot be made private");
        // With 4096-byte pages, size=16k gives the four pages named in the class comment.
        if (mount("tmpfs", mFolder.constData(), "tmpfs", 0, "size=16k") != 0)
            return refuse("no tmpfs may be mounted");
        return true;
    }
    bool refuse(const char* what) {
        // errno is read right after the failing call, before anything else can change it.
        mWhyNot = std::string(what) + ": " + strerror(errno);
        return false;
    }

    QByteArray mFolder;
    int mOldNamespace = -1;
    int mOldWorkingFolder = -1;
    bool mOwnNamespace = false;
    bool mMounted = false;
    std::string mWhyNot;
};

TEST_F(PreferencesTest, AFullDiskKeepsTheOldSettingsAndSaysSo) {
    const QString full = folder.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkdir(full));
    // The preferences folder moves into the tiny file system, and the old record is written while
    // there is still room. Only then is the disk filled, so the save on close meets a full disk.
    const TinyFileSystem disk(full);
    if (!disk.mounted())
        GTEST_SKIP() << "a full file system needs a tmpfs of the test's own, but here "
                     << disk.whyNot();
    preferences::setFolder(full);
    writeFile(kSaved);
    mainWin* window = shownWindow();
    TempoSlider(window)->setValue(7);
    ASSERT_TRUE(disk.fill());

    const LogRecorder log;
    // close saves the settings; with no free byte the save must fail and leave the old record as
    // it was.
    window->close();

    EXPECT_EQ(fileContent(), kSaved);
    EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Cantivel Preferences"), QStringLiteral("filler")}))
        << "no temporary file is left";
    ASSERT_EQ(LogRecorder::lines().size(), 1u);
    const LogRecorder::Line& line = LogRecorder::lines().front();
    EXPECT_EQ(line.type, QtWarningMsg);
    EXPECT_EQ(line.category, "cantivel.settings");
    EXPECT_TRUE(line.text.contains("the settings could not be saved")) << line.text.toStdString();
}

// Something other than a regular file at the preferences path. Should anything
// wait on the FIFO for a writer, a record arrives after a few seconds, so the
// wait ends in a plain failure rather than a hang.
class NotARegularFileTest : public PreferencesTest,
                            public ::testing::WithParamInterface<const char*> {
  protected:
    // Stops the writer before the base class destructors run. mDone is set under the mutex so that
    // the wait's predicate sees it, and then the thread is woken and joined.
    ~NotARegularFileTest() override {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        if (mWriter.joinable())
            mWriter.join();
    }
    // Makes a FIFO at the preferences path and starts a thread. Unless woken first, the thread
    // waits five seconds and then offers kSaved to any reader.
    void makeFifo() {
        const QByteArray path = preferences::filePath().toLocal8Bit();
        ASSERT_EQ(mkfifo(path.constData(), 0644), 0);
        mWriter = std::thread([this, path] {
            std::unique_lock<std::mutex> lock(mMutex);
            if (mWake.wait_for(lock, std::chrono::seconds(5), [this] { return mDone; }))
                return;
            // O_NONBLOCK makes the open fail at once when no reader holds the FIFO, so the writer
            // itself never hangs.
            const int fd = open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                return;
            // The result is not needed: the record only releases a waiting reader, and the
            // expectations catch whatever that reader loads.
            [[maybe_unused]] const ssize_t written =
                ::write(fd, kSaved.constData(), size_t(kSaved.size()));
            close(fd);
        });
    }

  private:
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    std::thread mWriter;
};

// Either kind must be passed over without being read, so the window shows the defaults. A window
// that read the FIFO would get kSaved after five seconds and fail expectDefaults.
TEST_P(NotARegularFileTest, StartsWithTheDefaultsWithoutReadingIt) {
    if (GetParam() == std::string("fifo"))
        makeFifo();
    else
        ASSERT_TRUE(QDir().mkdir(preferences::filePath()));

    mainWin* window = shownWindow();

    EXPECT_TRUE(window->isVisible());
    expectDefaults(window);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFileTest, ::testing::Values("fifo", "folder"));

// The parameterised fixture is used here without a parameter. writePref must replace the FIFO with
// a regular file that holds exactly one record.
TEST_F(NotARegularFileTest, AFifoGivesWayToTheFileAtTheNextWrite) {
    makeFifo();
    mainWin* window = shownWindow();
    window->writePref();
    EXPECT_TRUE(QFileInfo(preferences::filePath()).isFile());
    EXPECT_EQ(fileContent().size(), preferences::kRecordSize);
}

// Stored places off every screen, as screen offsets of the window's top left.
struct OffScreen {
    const char* name;
    int dx; // past the screens' left (negative) or right edge (positive); 0 on them
    int dy; // past their top or bottom edge in the same way
};

class OffScreenTest : public PreferencesTest, public ::testing::WithParamInterface<OffScreen> {};

TEST_P(OffScreenTest, PutsTheWindowInTheMiddleAndWritesThatPlaceBack) {
    mainWin* window = openedWindow();
    const QPoint centred = window->geometry().topLeft();
    // The union of all screen geometries stands for the desktop; a window wholly outside this
    // rectangle is off every screen.
    QRect screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens |= screen->geometry();
    const QSize size = window->size();
    // Places the window wholly outside the range from low to high by the size of d, or at low when
    // d is 0. QRect's right and bottom are inclusive, so with screens from 0 to 1919 and a width
    // of 800, d = -1 gives x = 0 - 800 + 1 - 1 = -800, whose right edge is at -1, and d = 1 gives
    // x = 1920.
    const auto beyond = [](int d, int low, int high, int extent) {
        return d < 0 ? low - extent + 1 + d : d > 0 ? high + d : low;
    };
    const int x = beyond(GetParam().dx, screens.left(), screens.right(), size.width());
    const int y = beyond(GetParam().dy, screens.top(), screens.bottom(), size.height());
    preferences::Record stored = preferences::decode(kSaved, {});
    // Clamped to the qint16 range that the record can hold.
    stored.left = qint16(qBound(-32768, x, 32767));
    stored.top = qint16(qBound(-32768, y, 32767));
    writeFile(preferences::encode(stored));

    window->readPref();
    // The off-screen place is dropped for the centred one, while every other field of the file
    // still loads.
    EXPECT_EQ(window->geometry().topLeft(), centred);
    EXPECT_EQ(VolSlider(window)->value(), 90); // the rest of the file still counts

    // The written record carries the centred place, not the stored off-screen one.
    window->writePref();
    const preferences::Record written = preferences::decode(fileContent(), {});
    EXPECT_EQ(QPoint(written.left, written.top), centred);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OffScreenTest,
    ::testing::Values(OffScreen{"far_left", -32000, 0}, OffScreen{"just_left", -1, 0},
                      OffScreen{"just_above", 0, -1}, OffScreen{"just_right", 1, 0},
                      OffScreen{"far_below", 0, 30000}),
    [](const ::testing::TestParamInfo<OffScreen>& param) { return std::string(param.param.name); });

TEST_F(PreferencesTest, APlaceThatKeepsPartOfTheWindowOnAScreenIsUsed) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    preferences::Record stored = preferences::decode(kSaved, {});
    // One hundred pixels left of the primary screen and twenty pixels above its bottom edge, so
    // part of the window stays on it and the place is kept as stored.
    stored.left = qint16(screen.left() - 100);
    stored.top = qint16(screen.bottom() - 20);
    writeFile(preferences::encode(stored));
    mainWin* window = shownWindow();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(stored.left, stored.top));
}

TEST_F(PreferencesTest, WritingReplacesTheFileAndLeavesNothingElse) {
    writeFile(kSaved + kSaved);
    // preferences::write takes any bytes. Three bytes written over a thirty-six-byte file leave
    // exactly those three, and the folder holds only the preferences file afterwards.
    ASSERT_TRUE(preferences::write(kSaved.left(3)));
    EXPECT_EQ(fileContent(), kSaved.left(3));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Cantivel Preferences")});
}

TEST_F(PreferencesTest, TheWrittenFileIsGivenThePreferencesType) {
    mainWin* window = shownWindow();
    // Earlier calls are discarded so that only this write's calls are compared; one mark call with
    // the file path is expected.
    shell.calls.clear();
    window->writePref();
    EXPECT_EQ(shell.calls, QStringList{"mark " + preferences::filePath()});
}

} // namespace
