#include "WindowFixture.h"

#include "FileTypes.h"
#include "FilledRectangle.h"
#include "MacFileCodes.h"
#include "PopupMenu.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSlider>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// top 40, left 300, volume 90, Flute, tempo -20, repeat row 3, notes off,
// coda on, tonic B flat, reserved, Bengali titles on.
const QByteArray kSaved = bytes({0, 40, 1, 44, 0, 90, 0, 30, 0xFF, 0xEC, 0, 3, 0, 1, 0, 1, 0, 1});

void writeFile(const QByteArray& content) {
    QFile file(preferences::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray fileContent() {
    QFile file(preferences::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    const preferences::Record r = preferences::decode(kSaved.left(5), fallback);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.volume, fallback.volume); // one byte of it only
    EXPECT_EQ(r.instrumentRow, fallback.instrumentRow);
}

class PreferencesTest : public WindowFixture {
  protected:
    void expectDefaults(const mainWin* window) {
        EXPECT_EQ(window->VolSlider->value(), 100);
        EXPECT_EQ(window->thePlayer.velocity, 100);
        EXPECT_EQ(window->instrumPop->selectedRow(), 11);
        EXPECT_EQ(output.instrument(), 41);
        EXPECT_EQ(window->TempoSlider->value(), 0);
        EXPECT_EQ(window->PopLoop->selectedRow(), 0);
        EXPECT_TRUE(window->showNotesBox->isChecked());
        EXPECT_TRUE(window->codaBtn->isChecked());
        EXPECT_FALSE(window->titleBtn->isChecked());
        EXPECT_EQ(window->startBtn->selectedRow(), 0);
        EXPECT_EQ(window->Rec(24)->fillColor(), 0xAFE5FFu);
    }
};

TEST_F(PreferencesTest, FirstRunShowsTheDefaultsCentredAndWritesThem) {
    mainWin* window = openedWindow();
    const QPoint centred = window->geometry().topLeft();
    window->readPref();
    EXPECT_TRUE(window->isVisible());
    expectDefaults(window);
    EXPECT_EQ(window->geometry().topLeft(), centred);
    preferences::Record expected;
    expected.top = qint16(centred.y());
    expected.left = qint16(centred.x());
    EXPECT_EQ(fileContent(), preferences::encode(expected));
}

TEST_F(PreferencesTest, SavedSettingsAndPositionComeBack) {
    writeFile(kSaved);
    mainWin* window = shownWindow();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(300, 40));
    EXPECT_EQ(window->VolSlider->value(), 90);
    EXPECT_EQ(window->thePlayer.velocity, 90);
    EXPECT_EQ(window->instrumPop->caption(window->instrumPop->selectedRow()),
              QStringLiteral("Flute"));
    EXPECT_EQ(output.instrument(), 74); // without the list being touched
    EXPECT_EQ(window->TempoSlider->value(), -20);
    EXPECT_EQ(window->PopLoop->selectedRow(), 3);
    EXPECT_FALSE(window->showNotesBox->isChecked());
    EXPECT_TRUE(window->codaBtn->isChecked());
    EXPECT_TRUE(window->titleBtn->isChecked());
    EXPECT_EQ(window->startBtn->selectedRow(), 1);
    EXPECT_EQ(window->lowerOctave(), 1);
    EXPECT_EQ(window->Rec(22)->fillColor(), 0xAFE5FFu);
    EXPECT_EQ(window->Rec(24)->fillColor(), 0xFFFFFFu);
}

TEST_F(PreferencesTest, ChangedSettingsSurviveAClose) {
    mainWin* window = shownWindow();
    window->move(123, 77);
    const QPoint moved = window->geometry().topLeft();
    window->instrumPop->setSelectedRow(30);
    window->TempoSlider->setValue(-20);
    window->PopLoop->setSelectedRow(3);
    window->startBtn->setSelectedRow(1);
    window->showNotesBox->click();
    window->close();
    delete window;

    output.setInstrument(1);
    mainWin* next = shownWindow();
    EXPECT_EQ(next->geometry().topLeft(), moved);
    EXPECT_EQ(output.instrument(), 74);
    EXPECT_EQ(next->TempoSlider->value(), -20);
    EXPECT_EQ(next->PopLoop->selectedRow(), 3);
    EXPECT_FALSE(next->showNotesBox->isChecked());
    EXPECT_EQ(next->Rec(22)->fillColor(), 0xAFE5FFu);
}

TEST_F(PreferencesTest, ReservedByteIsIgnoredAndWrittenAsZero) {
    QByteArray reservedSet = kSaved;
    reservedSet[16] = char(0x5A);
    writeFile(reservedSet);
    mainWin* window = shownWindow();
    EXPECT_EQ(window->VolSlider->value(), 90);
    EXPECT_TRUE(window->titleBtn->isChecked());
    window->writePref();
    EXPECT_EQ(fileContent(), kSaved);
}

TEST_F(PreferencesTest, LongerFileLoadsItsFirstEighteenBytesAndIsCutAtTheNextWrite) {
    writeFile(kSaved + QByteArray("extra bytes"));
    mainWin* window = shownWindow();
    EXPECT_EQ(window->VolSlider->value(), 90);
    window->writePref();
    EXPECT_EQ(fileContent(), kSaved);
}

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
    EXPECT_EQ(window->VolSlider->value(), d.volume);
    EXPECT_EQ(window->instrumPop->selectedRow(), d.instrumentRow);
    EXPECT_EQ(window->TempoSlider->value(), d.tempo);
    EXPECT_EQ(window->PopLoop->selectedRow(), d.repeatRow);
    EXPECT_EQ(window->showNotesBox->isChecked(), d.showNotes);
    EXPECT_EQ(window->startBtn->selectedRow(), d.tonicRow);
    EXPECT_EQ(window->lowerOctave(), d.tonicRow);
    EXPECT_EQ(fileContent(), d.content); // rewritten only when the window closes
}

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

TEST_F(PreferencesTest, UnwritableFolderLosesTheSettingsButNothingElse) {
    const QString blocker = folder.filePath(QStringLiteral("not a folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    preferences::setFolder(blocker + QStringLiteral("/inside"));
    mainWin* window = shownWindow();
    expectDefaults(window);
    EXPECT_FALSE(preferences::write(kSaved));
    window->close();
}

TEST_F(PreferencesTest, WritingReplacesTheFileAndLeavesNothingElse) {
    writeFile(kSaved + kSaved);
    ASSERT_TRUE(preferences::write(kSaved.left(3)));
    EXPECT_EQ(fileContent(), kSaved.left(3));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Cantivel Preferences")});
}

TEST_F(PreferencesTest, TheFileCarriesThePreferencesType) {
    FileTypes::_Initialize();
    mainWin* window = shownWindow();
    window->writePref();
    const QByteArray type = maccodes::type(preferences::filePath());
    if (type.isEmpty())
        GTEST_SKIP() << "no extended attributes on this file system";
    EXPECT_EQ(type, QByteArray("pref"));
    EXPECT_EQ(maccodes::creator(preferences::filePath()), QByteArray("VIvi"));
}

} // namespace
