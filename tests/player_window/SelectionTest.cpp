#include "CatalogueTexts.h"
#include "PlaybackFixture.h"
#include "SongTitle.h"

#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <set>

namespace {

constexpr int kFirstLineRow = 3;

class SelectionTest : public PlaybackFixture {
  protected:
    // The row of a list whose caption is caption, or -1.
    static int rowCaptioned(const PopupMenu* list, const QString& caption) {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->caption(row) == caption)
                return row;
        return -1;
    }
    QString description() const { return label(window, 9)->text(); }
};

TEST_F(SelectionTest, ThePromptRowClearsTheDescriptionAndPlaysNothing) {
    play(PopRefrain(window), 5);
    ASSERT_FALSE(description().isEmpty());
    forget();

    PopTunes(window)->setSelectedRow(0);

    EXPECT_TRUE(description().isEmpty());
    EXPECT_TRUE(label(window, 5)->text().isEmpty());
    EXPECT_TRUE(label(window, 7)->text().isEmpty());
    EXPECT_FALSE(scaleBtn(window)->isEnabled());
    EXPECT_EQ(PopRefrain(window)->selectedRow(), 5);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(Timer1(window)->isActive());
    runTimers();
    EXPECT_TRUE(notes.notes().empty());
}

TEST_F(SelectionTest, APsalmTuneResetsTheOtherListsSetsTempoAndLocks) {
    play(PopHymn(window), 4);
    PopRefrain(window)->setSelectedRow(7);
    window->session().player().tempo = 77;

    PopTunes(window)->setSelectedRow(kFirstLineRow);

    EXPECT_EQ(PopRefrain(window)->selectedRow(), 0);
    EXPECT_EQ(PopCant(window)->selectedRow(), 0);
    EXPECT_EQ(PopHymn(window)->selectedRow(), 0);
    EXPECT_EQ(window->session().player().tempo, 120);
    EXPECT_EQ(window->session().playedText(), PopTunes(window)->rowTag(kFirstLineRow));
    EXPECT_TRUE(description().contains("---"));
    EXPECT_TRUE(locked());
    EXPECT_EQ(label(window, 7)->text(), tidbits::kEscStop());
    EXPECT_TRUE(Timer1(window)->isActive());
    EXPECT_FALSE(scaleBtn(window)->isEnabled());
}

struct SeriesCase {
    const char* list;
    int flag;
    qsizetype flags;
};

class SeriesStartTest : public SelectionTest, public ::testing::WithParamInterface<SeriesCase> {
  protected:
    PopupMenu* list() const {
        return qobject_cast<PopupMenu*>(window->findControl(GetParam().list));
    }
};

TEST_P(SeriesStartTest, TheAllRowFlagsItsListAndPlaysTheFirstRowOnce) {
    list()->setSelectedRow(1);

    QList<bool> expected(GetParam().flags, false);
    expected[GetParam().flag] = true;
    EXPECT_EQ(window->session().seriesPlaying(), expected);
    EXPECT_EQ(list()->selectedRow(), kFirstLineRow);
    EXPECT_EQ(window->session().playedText().isEmpty(), false);

    // One first pass follows; the next row waits for the series timer.
    ASSERT_TRUE(fireNext());
    while (TimerPlay(window)->isActive())
        fireNext();
    EXPECT_FALSE(Timer1(window)->isActive());
    EXPECT_TRUE(TimerSeries(window)->isActive());
    EXPECT_EQ(passes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lists, SeriesStartTest,
                         ::testing::Values(SeriesCase{"PopTunes", 0, 3},
                                           SeriesCase{"PopRefrain", 1, 3},
                                           SeriesCase{"PopCant", 2, 3},
                                           SeriesCase{"PopHymn", 3, 4}));

class WheelTest : public SelectionTest, public ::testing::WithParamInterface<const char*> {
  protected:
    PopupMenu* list() const { return qobject_cast<PopupMenu*>(window->findControl(GetParam())); }
    // One notch towards the rows below.
    static void turnWheelDown(QWidget* widget) {
        const QPointF centre(widget->rect().center());
        QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
};

TEST_P(WheelTest, TheWheelOverAnIdleCatalogueListChangesNothing) {
    ASSERT_EQ(list()->selectedRow(), 0);

    turnWheelDown(list());

    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
    EXPECT_FALSE(locked());
    EXPECT_FALSE(Timer1(window)->isActive());
}

INSTANTIATE_TEST_SUITE_P(Lists, WheelTest,
                         ::testing::Values("PopTunes", "PopRefrain", "PopCant", "PopHymn"));

TEST_F(WheelTest, TheWheelStillTurnsTheRepeatList) {
    const int row = PopLoop(window)->selectedRow();
    ASSERT_LT(row + 1, PopLoop(window)->rowCount());

    turnWheelDown(PopLoop(window));

    EXPECT_EQ(PopLoop(window)->selectedRow(), row + 1);
}

TEST_F(SelectionTest, APlainChoiceLeavesTheSeriesFlagsAlone) {
    PopCant(window)->setSelectedRow(10);
    EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
    EXPECT_EQ(PopCant(window)->selectedRow(), 10);
}

TEST_F(SelectionTest, ReturnWithControlHeldStartsASeriesFromTheChosenRow) {
    play(PopCant(window), 10);
    ASSERT_TRUE(window->session().seriesPlaying().isEmpty());

    EXPECT_TRUE(window->Event_KeyDown(QString(QChar(13)), Qt::ControlModifier, false));

    EXPECT_EQ(window->session().seriesPlaying(), (QList<bool>{false, false, true}));
    EXPECT_EQ(PopCant(window)->selectedRow(), 10);
    // The gesture counted for that choice only.
    play(PopTunes(window), 5);
    EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
}

struct KeyChoice {
    const char* title;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    bool series;
};

void PrintTo(const KeyChoice& choice, std::ostream* os) {
    *os << choice.title;
}

class KeyChoiceTest : public SelectionTest, public ::testing::WithParamInterface<KeyChoice> {};

// The user opens the refrain list and walks down to its first line by key.
TEST_P(KeyChoiceTest, ControlHeldAsTheOpenListsRowIsTakenStartsASeries) {
    PopupMenu* list = PopRefrain(window);
    list->showPopup();
    QAbstractItemView* rows = list->view();
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Down);
    ASSERT_EQ(rows->currentIndex().row(), kFirstLineRow);
    ASSERT_EQ(list->caption(kFirstLineRow), catalogue::texts::kPsalmSpace() + "1");

    QTest::keyClick(rows, GetParam().key, GetParam().held);

    EXPECT_FALSE(rows->isVisible());
    EXPECT_EQ(list->selectedRow(), kFirstLineRow);
    EXPECT_TRUE(locked());
    const QList<bool> refrainSeries{false, true, false};
    EXPECT_EQ(window->session().seriesPlaying(), GetParam().series ? refrainSeries : QList<bool>());
    // The key counted for that choice only.
    window->session().emptyPlaying();
    list->setSelectedRow(kFirstLineRow + 1);
    EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyChoiceTest,
    ::testing::Values(KeyChoice{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true},
                      KeyChoice{"Ctrl+Enter on the keypad", Qt::Key_Enter,
                                Qt::ControlModifier | Qt::KeypadModifier, true},
                      KeyChoice{"Return", Qt::Key_Return, Qt::NoModifier, false},
                      KeyChoice{"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, false}));

TEST_F(SelectionTest, RefrainRhythmComesFromItsCaption) {
    const QString psalm = catalogue::texts::kPsalmSpace();
    const int dadra = rowCaptioned(PopRefrain(window), psalm + "130");
    const int jhaptal = rowCaptioned(PopRefrain(window), psalm + "57");
    ASSERT_GT(dadra, 0);
    ASSERT_GT(jhaptal, 0);

    PopRefrain(window)->setSelectedRow(dadra);
    EXPECT_TRUE(description().contains("Dadra (3/4)"));
    PopRefrain(window)->setSelectedRow(jhaptal);
    EXPECT_TRUE(description().contains("Jhaptal"));
    PopCant(window)->setSelectedRow(kFirstLineRow);
    EXPECT_TRUE(description().contains("(4/4)"));
}

TEST_F(SelectionTest, TheCodaBoxAddsThePsalmTuneAndWithoutRepeatTheRefrainAgain) {
    codaBtn(window)->setChecked(true);
    PopLoop(window)->setSelectedRow(0);
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    const QString line = PopRefrain(window)->rowTag(kFirstLineRow);
    const QString notesSection = line.section(':', 2, 2);

    EXPECT_TRUE(window->session().playedText().startsWith(line + ",tp,"));
    EXPECT_TRUE(window->session().playedText().endsWith(",rp," + notesSection));

    PopLoop(window)->setSelectedRow(2);
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    EXPECT_TRUE(window->session().playedText().startsWith(line + ",tp,"));
    EXPECT_FALSE(window->session().playedText().contains(",rp,"));

    codaBtn(window)->setChecked(false);
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    EXPECT_EQ(window->session().playedText(), line);
}

TEST_F(SelectionTest, WithoutTheTitleBoxASongShowsItsLatinTitleInGreen) {
    titleBtn(window)->setChecked(false);
    PopHymn(window)->setSelectedRow(kFirstLineRow);
    const QString latinTitle = PopHymn(window)->rowTag(kFirstLineRow).section('*', 2, 2);

    EXPECT_EQ(label(window, 1)->text(), latinTitle);
    EXPECT_EQ(label(window, 1)->palette().color(QPalette::WindowText), QColor(0x07CF06));
    EXPECT_TRUE(Canvas5(window)->picture().isNull());
}

// The test bundle holds every title picture but this one (see the build).
constexpr int kSongWithoutPicture = 38;

// A title picture of the test bundle, as the window shows it.
QImage bundledTitle(const QString& fileName) {
    return songTitlePicture(QCoreApplication::applicationDirPath() + "/../Resources", fileName)
        .toImage();
}

TEST_F(SelectionTest, WithTheTitleBoxAMissingPictureShowsNoTitleAtAll) {
    titleBtn(window)->setChecked(true);
    PopHymn(window)->setSelectedRow(kSongWithoutPicture);

    EXPECT_TRUE(label(window, 1)->text().isEmpty());
    EXPECT_TRUE(Canvas5(window)->picture().isNull());
}

TEST_F(SelectionTest, WithTheTitleBoxEachSongShowsItsOwnTitlePicture) {
    titleBtn(window)->setChecked(true);
    int salveRows = 0;
    for (int row = kFirstLineRow; row < PopHymn(window)->rowCount(); ++row) {
        if (row == kSongWithoutPicture)
            continue;
        // Song k at row k + 2 has picture ck.png; "Salve Regina" has cx.png.
        const bool salve = PopHymn(window)->caption(row).contains("Salve Regina");
        salveRows += salve;
        const QString file =
            salve ? QStringLiteral("cx.png") : QStringLiteral("c%1.png").arg(row - 2);
        PopHymn(window)->setSelectedRow(row);
        const QImage expected = bundledTitle(file);
        ASSERT_FALSE(expected.isNull()) << file.toStdString() << " is in the test bundle";
        EXPECT_TRUE(Canvas5(window)->picture().toImage() == expected) << "row " << row;
        EXPECT_TRUE(label(window, 1)->text().isEmpty());
    }
    EXPECT_EQ(salveRows, 1);
}

// Its raga has no psalm tune, so the song brings its own scales.
TEST_F(SelectionTest, SalveReginaDescribesAndPlaysItsOwnScales) {
    const int salve = rowCaptioned(PopHymn(window), "Hail, holy Queen (Salve Regina)");
    ASSERT_GT(salve, 0);
    play(PopHymn(window), salve);

    const QStringList lines = description().split(u'\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Tilak Kamod (Night raga)"));
    EXPECT_EQ(lines[1], QStringLiteral("C   D   E   F   G   B   C"));
    EXPECT_EQ(lines[2], QStringLiteral("C   A   B\u266D   A   G   A   F   E   D   C"));
    ASSERT_TRUE(scaleBtn(window)->isEnabled());
    ScriptedDialogs dialogs; // answers the no-scale message, should it come
    forget();
    scaleBtn(window)->click();
    runTimers();
    std::vector<int> scale;
    for (const auto& on : noteOns())
        scale.push_back(on.note);
    EXPECT_EQ(scale, (std::vector<int>{60, 62, 64, 65, 67, 71, 72, // up
                                       72, 69, 70, 69, 67, 69, 65, 64, 62, 60}));
}

TEST_F(SelectionTest, TheTitleBoxChangesNoTitleOnScreen) {
    PopHymn(window)->setSelectedRow(kFirstLineRow);
    const QString shown = label(window, 1)->text();
    titleBtn(window)->setChecked(!titleBtn(window)->isChecked());
    EXPECT_EQ(label(window, 1)->text(), shown);
}

TEST_F(SelectionTest, TheSongTitleStaysWhileTheSongPlays) {
    titleBtn(window)->setChecked(false);
    PopHymn(window)->setSelectedRow(kFirstLineRow);
    const QString title = label(window, 1)->text();
    ASSERT_FALSE(title.isEmpty());
    std::set<QString> shownWhilePlaying;
    time.onYield = [&] {
        if (noteSounding())
            shownWhilePlaying.insert(label(window, 1)->text());
    };

    runTimers();

    EXPECT_EQ(shownWhilePlaying, std::set<QString>{title});
    EXPECT_TRUE(label(window, 1)->text().isEmpty());
}

TEST(SongTitlePicture, WhiteTurnsTransparentAndAMissingOrBrokenFileGivesNone) {
    testApplication();
    QTemporaryDir folder;
    QImage title(4, 2, QImage::Format_RGB32);
    title.fill(Qt::white);
    title.setPixel(1, 1, qRgb(0, 0, 0));
    ASSERT_TRUE(title.save(folder.filePath("c1.png"), "PNG"));
    QFile broken(folder.filePath("c2.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();

    const QImage shown = songTitlePicture(folder.path(), "c1.png").toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 1), qRgba(0, 0, 0, 255));
    EXPECT_TRUE(songTitlePicture(folder.path(), "c2.png").isNull());
    EXPECT_TRUE(songTitlePicture(folder.path(), "c3.png").isNull());
}

} // namespace
