#include "KeyboardMarks.h"
#include "PlaybackFixture.h"
#include "RecordingDesktop.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <QEvent>

#include <algorithm>
#include <set>

namespace {

constexpr int kFirstLineRow = 3;
constexpr double kPassPause = 2000000; // microseconds between passes
// What the last note's wait may overrun on the virtual clock.
constexpr double kWaitOverrun = 10000;

class PlaybackTest : public PlaybackFixture {
  protected:
    // The notes of one play of row with the repeat row 0, forgotten again.
    std::vector<int> onePass(PopupMenu* list, int row) {
        const int repeat = window->PopLoop->selectedRow();
        window->PopLoop->setSelectedRow(0);
        play(list, row);
        window->PopLoop->setSelectedRow(repeat);
        const std::vector<std::vector<int>> played = passes();
        forget();
        return played.empty() ? std::vector<int>() : played.front();
    }

    // Time from the last note-off before note-on number on to that note-on.
    double silenceBefore(size_t on) const {
        const auto& played = notes.notes();
        size_t seen = 0;
        double lastOff = 0;
        for (const auto& note : played) {
            if (note.velocity == 0) {
                lastOff = note.microseconds;
            } else if (seen++ == on) {
                return note.microseconds - lastOff;
            }
        }
        return -1;
    }

    void expectAtRest() {
        EXPECT_FALSE(locked());
        EXPECT_TRUE(window->playing.isEmpty());
        EXPECT_TRUE(window->scaleBtn->isEnabled());
        for (int key = 0; key < keyboard::kKeyCount; ++key)
            EXPECT_NE(window->recFill(key), keyboard::kLookAheadGrey) << "key " << key;
        EXPECT_EQ(window->recFill(24), keyboard::kTonicMark);
    }
};

TEST_F(PlaybackTest, APsalmTunePlaysItsPassesWithTheChosenSoundTwoSecondsApart) {
    const std::vector<int> tune = onePass(window->PopTunes, kFirstLineRow);
    ASSERT_FALSE(tune.empty());
    window->instrumPop->setSelectedRow(3);
    window->VolSlider->setValue(90);
    window->PopLoop->setSelectedRow(2);

    play(window->PopTunes, kFirstLineRow);

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{tune, tune, tune}));
    EXPECT_EQ(notes.instrumentChanges().back().program, window->instrumPop->rowTag(3).toInt());
    for (const auto& on : noteOns())
        EXPECT_EQ(on.velocity, 90);
    EXPECT_NEAR(silenceBefore(tune.size()), kPassPause, kWaitOverrun);
    EXPECT_NEAR(silenceBefore(2 * tune.size()), kPassPause, kWaitOverrun);
    expectAtRest();
    EXPECT_EQ(window->label(7)->text(), tidbits::kPressRet());
}

TEST_F(PlaybackTest, WithTheCodaBoxOnlyTheLastPassEndsWithTheRefrain) {
    const std::vector<int> refrain = onePass(window->PopRefrain, kFirstLineRow);
    window->codaBtn->setChecked(true);
    window->PopLoop->setSelectedRow(1);
    const QString selected = window->PopRefrain->rowTag(kFirstLineRow);

    window->PopRefrain->setSelectedRow(kFirstLineRow);
    ASSERT_EQ(window->theContent.count(",rp,"), 0);
    runTimers();

    const std::vector<std::vector<int>> played = passes();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(std::equal(refrain.begin(), refrain.end(), played[0].begin()));
    EXPECT_GT(played[0].size(), refrain.size());
    std::vector<int> lastPass = played[0];
    lastPass.insert(lastPass.end(), refrain.begin(), refrain.end());
    EXPECT_EQ(played[1], lastPass);
    // Added once, for the last pass; a new choice starts from the line again.
    EXPECT_EQ(window->theContent.count(",rp,"), 1);
    window->PopRefrain->setSelectedRow(kFirstLineRow);
    EXPECT_TRUE(window->theContent.startsWith(selected + ",tp,"));
    EXPECT_EQ(window->theContent.count(",rp,"), 0);
}

TEST_F(PlaybackTest, EachRefrainPassStartsWithTheRefrainWordWithTheCodaBox) {
    window->codaBtn->setChecked(true);
    window->PopLoop->setSelectedRow(1);
    window->PopRefrain->setSelectedRow(kFirstLineRow);
    // The title line as each pass sounds its first note.
    std::vector<QString> atPassStart;
    time.onYield = [&] {
        if (atPassStart.size() < passStarts.size() && notes.notes().size() > passStarts.back())
            atPassStart.push_back(window->label(1)->text());
    };
    runTimers();

    EXPECT_EQ(atPassStart, (std::vector<QString>{tidbits::kRefrAbs(), tidbits::kRefrAbs()}));
}

TEST_F(PlaybackTest, ASongIsOnePassHoldingItsRepeats) {
    const std::vector<int> once = onePass(window->PopHymn, kFirstLineRow);
    window->PopLoop->setSelectedRow(3);

    play(window->PopHymn, kFirstLineRow);

    const std::vector<std::vector<int>> played = passes();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_GT(played[0].size(), once.size());
    expectAtRest();
}

TEST_F(PlaybackTest, ASeriesPlaysEveryRowWithItsPassesToTheLastThenRests) {
    const int last = window->PopCant->rowCount() - 1;
    std::vector<std::vector<int>> rows;
    for (int row = last - 2; row <= last; ++row)
        rows.push_back(onePass(window->PopCant, row));
    window->PopLoop->setSelectedRow(1);
    play(window->PopCant, last - 2);
    forget();

    window->Event_KeyDown(QString(QChar(13)), Qt::ControlModifier, false);
    runTimers();

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{rows[0], rows[0], rows[1], rows[1], rows[2],
                                                       rows[2]}));
    // Between rows 2000 ms of the series timer, then 100 ms to the first pass.
    EXPECT_NEAR(silenceBefore(rows[0].size()), kPassPause, kWaitOverrun);
    EXPECT_NEAR(silenceBefore(2 * rows[0].size()), kPassPause + 100000, kWaitOverrun);
    EXPECT_EQ(window->PopCant->selectedRow(), last);
    expectAtRest();
}

class CodaPassesTest : public PlaybackTest, public ::testing::WithParamInterface<int> {};

// With the coda box, every pass plays refrain and psalm tune; the last one
// then the refrain again, and only the last.
TEST_P(CodaPassesTest, OnlyTheLastOfTheRepeatRowsPassesEndsWithTheRefrain) {
    const std::vector<int> refrain = onePass(window->PopRefrain, kFirstLineRow);
    window->codaBtn->setChecked(true);
    window->PopLoop->setSelectedRow(1);
    window->PopRefrain->setSelectedRow(kFirstLineRow);
    runTimers();
    const std::vector<int> withTune = passes().front();
    forget();
    std::vector<int> lastPass = withTune;
    lastPass.insert(lastPass.end(), refrain.begin(), refrain.end());

    window->PopLoop->setSelectedRow(GetParam());
    play(window->PopRefrain, kFirstLineRow);

    std::vector<std::vector<int>> expected(size_t(GetParam()), withTune);
    expected.push_back(lastPass);
    EXPECT_EQ(passes(), expected);
    expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(RepeatRows, CodaPassesTest, ::testing::Values(0, 1, 3, 20));

TEST_F(PlaybackTest, ASeriesStartedOnTheLastRowPlaysItAndEnds) {
    const int last = window->PopTunes->rowCount() - 1;
    play(window->PopTunes, last);
    forget();
    window->Event_KeyDown(QString(QChar(13)), Qt::ControlModifier, false);
    runTimers();
    EXPECT_EQ(passes().size(), 1u);
    expectAtRest();
}

TEST_F(PlaybackTest, ShownNotesLightTheKeyOfTheComingNote) {
    const std::vector<int> tune = onePass(window->PopTunes, kFirstLineRow);
    window->showNotesBox->setChecked(true);
    window->PopTunes->setSelectedRow(kFirstLineRow);
    std::set<int> greyed;
    time.onYield = [&] {
        for (int key = 0; key < keyboard::kKeyCount; ++key)
            if (window->recFill(key) == keyboard::kLookAheadGrey)
                greyed.insert(key + 36);
    };
    runTimers();

    const std::vector<std::vector<int>> played = passes();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], tune);
    // Every note but the first was announced by its key.
    EXPECT_EQ(greyed, std::set<int>(tune.begin() + 1, tune.end()));
    expectAtRest();
}

class EscTest : public PlaybackTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EscTest, EscStopsAfterTheNoteAndNothingFollows) {
    window->showNotesBox->setChecked(GetParam());
    const std::vector<int> tune = onePass(window->PopTunes, kFirstLineRow);
    window->PopLoop->setSelectedRow(2);
    window->PopTunes->setSelectedRow(kFirstLineRow);
    while (!window->TimerDelay->isActive())
        ASSERT_TRUE(fireNext());
    // Held from the first note of the second pass on.
    forget();
    time.onYield = [&] {
        if (noteSounding() && time.escHeld.empty())
            time.escHeld.push_back({time.now, time.now + 10e6});
    };
    runTimers();

    ASSERT_EQ(passes().size(), 1u);
    EXPECT_EQ(passes()[0].size(), 1u);
    EXPECT_LT(passes()[0].size(), tune.size());
    // The note that was sounding still ended.
    EXPECT_EQ(notes.notes().back().velocity, 0);
    expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, EscTest, ::testing::Bool());

TEST_F(PlaybackTest, ReturnReplaysTheChosenRowAndIsSwallowedWhileLocked) {
    const QChar returnKey(13);
    EXPECT_FALSE(window->Event_KeyDown(QString(returnKey), Qt::NoModifier, false));
    const std::vector<int> refrain = onePass(window->PopRefrain, 5);
    EXPECT_FALSE(window->Event_KeyDown("a", Qt::NoModifier, false));

    EXPECT_TRUE(window->Event_KeyDown(QString(returnKey), Qt::NoModifier, false));
    EXPECT_TRUE(locked());
    EXPECT_TRUE(window->Event_KeyDown(QString(QChar(3)), Qt::NoModifier, false));
    runTimers();

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{refrain}));
    expectAtRest();
}

// Pressed while a note of the pass sounds, not while the first pass is still
// pending: the replay would otherwise start over the running play.
TEST_F(PlaybackTest, ReturnAndEnterDuringAPassStartNothing) {
    const std::vector<int> refrain = onePass(window->PopRefrain, 5);
    window->PopLoop->setSelectedRow(0);
    int pressed = 0;
    time.onYield = [&] {
        if (pressed > 0 || !noteSounding())
            return;
        for (const QChar key : {QChar(13), QChar(3)})
            pressed += window->Event_KeyDown(QString(key), Qt::NoModifier, false);
    };
    play(window->PopRefrain, 5);

    EXPECT_EQ(pressed, 2) << "both keys are taken";
    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{refrain}));
    expectAtRest();
}

TEST_F(PlaybackTest, TheReturnKeyReachesTheWindow) {
    play(window->PopTunes, kFirstLineRow);
    forget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_TRUE(window->Timer1->isActive());
}

TEST_F(PlaybackTest, TheScaleButtonPlaysTheScaleWithoutLocking) {
    play(window->PopTunes, kFirstLineRow);
    forget();
    ASSERT_TRUE(window->scaleBtn->isEnabled());

    window->scaleBtn->click();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(window->TimerPlay->isActive());
    runTimers();

    const std::vector<int> ons = [&] {
        std::vector<int> all;
        for (const auto& on : noteOns())
            all.push_back(on.note);
        return all;
    }();
    ASSERT_GE(ons.size(), 4u);
    EXPECT_EQ(ons.front(), 60);
    EXPECT_EQ(*std::max_element(ons.begin(), ons.end()), 72);
    EXPECT_EQ(ons.back(), 60);
    EXPECT_TRUE(std::is_sorted(ons.begin(), std::max_element(ons.begin(), ons.end())));
    expectAtRest();
    EXPECT_EQ(window->label(7)->text(), tidbits::kPressRet());
}

TEST_F(PlaybackTest, WhileLockedAKeyboardPressOnTheScaleButtonPlaysNothing) {
    window->showNotesBox->setChecked(true);
    const std::vector<int> tune = onePass(window->PopTunes, kFirstLineRow);
    window->PopTunes->setSelectedRow(kFirstLineRow);
    ASSERT_TRUE(fireNext());
    ASSERT_TRUE(window->scaleBtn->isEnabled());
    ASSERT_TRUE(locked());

    window->scaleBtn->click();
    runTimers();

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{tune}));
    expectAtRest();
}

TEST_F(PlaybackTest, WithNoRagaChosenTheScaleButtonExplainsAndPlaysNothing) {
    ScriptedDialogs dialogs;
    window->scaleBtn_Action();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].message, mainWin::kNoScale());
    EXPECT_EQ(dialogs.messages[0].explanation, mainWin::kNoScaleExpl());
    EXPECT_EQ(dialogs.parents[0], window);
    EXPECT_FALSE(window->TimerPlay->isActive());
    EXPECT_TRUE(notes.notes().empty());
}

TEST_F(PlaybackTest, TheScaleButtonsHelpTagFollowsItsState) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window->scaleBtn, &enter);
    EXPECT_EQ(window->scaleBtn->toolTip(), mainWin::kPlayScaleTagDisabled());
    play(window->PopTunes, kFirstLineRow);
    QApplication::sendEvent(window->scaleBtn, &enter);
    EXPECT_EQ(window->scaleBtn->toolTip(), mainWin::kPlayScaleTag());
}

TEST_F(PlaybackTest, WhilePlayingTheWindowIsLockedUnderTheShield) {
    window->PopRefrain->setSelectedRow(kFirstLineRow);
    bool lockedThroughout = true;
    QWidget* underScaleButton = nullptr;
    time.onYield = [&] {
        if (!noteSounding())
            return;
        lockedThroughout =
            lockedThroughout && locked() && window->label(7)->text() == tidbits::kEscStop();
        const QPoint centre =
            window->scaleBtn->mapTo(window->content(), window->scaleBtn->rect().center());
        underScaleButton = window->content()->childAt(centre);
    };
    runTimers();

    EXPECT_TRUE(lockedThroughout);
    EXPECT_EQ(underScaleButton, window->Canvas4);
    EXPECT_FALSE(window->Canvas4->isEnabled());
    EXPECT_EQ(window->Canvas4->height(), 3);
}

TEST_F(PlaybackTest, AContextualClickThatChoseNothingLeavesTheReturnReplayPlain) {
    play(window->PopRefrain, 10);
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                             Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->PopCant->view()->viewport(), &rightRelease);

    EXPECT_TRUE(window->Event_KeyDown(QString(QChar(13)), Qt::NoModifier, false));
    EXPECT_TRUE(window->playing.isEmpty());
}

class KeyTest : public PlaybackTest {
  protected:
    KeyTest() : oldRuntime(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    ~KeyTest() override { qputenv("XDG_RUNTIME_DIR", oldRuntime); }

    void pressKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers held = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, held, text);
        QApplication::sendEvent(window, &press);
    }

    RecordingDesktop desktop;
    QTemporaryDir runtime;
    QByteArray oldRuntime;
};

TEST_F(KeyTest, HelpKeyAndCommandSlashOpenTheHelpPageAlsoWhileLocked) {
    pressKey(Qt::Key_Help, QString());
    EXPECT_EQ(desktop.opened.size(), 1);
    pressKey(Qt::Key_Slash, "/");
    EXPECT_EQ(desktop.opened.size(), 1);
    window->PopTunes->setSelectedRow(kFirstLineRow);
    ASSERT_TRUE(locked());
    pressKey(Qt::Key_Slash, QString(QChar(0x1F)), Qt::ControlModifier);
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(window->Event_KeyDown("x", Qt::NoModifier, true));
    EXPECT_EQ(desktop.opened.size(), 3);
}

TEST_F(PlaybackTest, AContextualClickInTheOpenListStartsASeries) {
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                             Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->PopRefrain->view()->viewport(), &rightRelease);
    // The list chooses the clicked row as the release reaches it.
    window->PopRefrain->setSelectedRow(10);
    EXPECT_EQ(window->playing, (QList<bool>{false, true, false}));
    EXPECT_EQ(window->PopRefrain->selectedRow(), 10);

    QMouseEvent leftRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    window->playing.clear();
    QApplication::sendEvent(window->PopRefrain->view()->viewport(), &leftRelease);
    window->PopRefrain->setSelectedRow(11);
    EXPECT_TRUE(window->playing.isEmpty());
}

} // namespace
