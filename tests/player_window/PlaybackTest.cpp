#include "KeyboardMarks.h"
#include "PlaybackFixture.h"
#include "RecordingDesktop.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <QEvent>

#include <algorithm>
#include <limits>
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
        const int repeat = PopLoop(window)->selectedRow();
        PopLoop(window)->setSelectedRow(0);
        play(list, row);
        PopLoop(window)->setSelectedRow(repeat);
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
        EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
        EXPECT_TRUE(scaleBtn(window)->isEnabled());
        for (int key = 0; key < keyboard::kKeyCount; ++key)
            EXPECT_NE(window->session().recFill(key), keyboard::kLookAheadGrey) << "key " << key;
        EXPECT_EQ(window->session().recFill(24), keyboard::kTonicMark);
    }
};

TEST_F(PlaybackTest, APsalmTunePlaysItsPassesWithTheChosenSoundTwoSecondsApart) {
    const std::vector<int> tune = onePass(PopTunes(window), kFirstLineRow);
    ASSERT_FALSE(tune.empty());
    instrumPop(window)->setSelectedRow(3);
    VolSlider(window)->setValue(90);
    PopLoop(window)->setSelectedRow(2);

    play(PopTunes(window), kFirstLineRow);

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{tune, tune, tune}));
    EXPECT_EQ(notes.instrumentChanges().back().program, instrumPop(window)->rowTag(3).toInt());
    for (const auto& on : noteOns())
        EXPECT_EQ(on.velocity, 90);
    EXPECT_NEAR(silenceBefore(tune.size()), kPassPause, kWaitOverrun);
    EXPECT_NEAR(silenceBefore(2 * tune.size()), kPassPause, kWaitOverrun);
    expectAtRest();
    EXPECT_EQ(label(window, 7)->text(), tidbits::kPressRet());
}

TEST_F(PlaybackTest, WithTheCodaBoxOnlyTheLastPassEndsWithTheRefrain) {
    const std::vector<int> refrain = onePass(PopRefrain(window), kFirstLineRow);
    codaBtn(window)->setChecked(true);
    PopLoop(window)->setSelectedRow(1);
    const QString selected = PopRefrain(window)->rowTag(kFirstLineRow);

    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    ASSERT_EQ(window->session().playedText().count(",rp,"), 0);
    runTimers();

    const std::vector<std::vector<int>> played = passes();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(std::equal(refrain.begin(), refrain.end(), played[0].begin()));
    EXPECT_GT(played[0].size(), refrain.size());
    std::vector<int> lastPass = played[0];
    lastPass.insert(lastPass.end(), refrain.begin(), refrain.end());
    EXPECT_EQ(played[1], lastPass);
    // Added once, for the last pass; a new choice starts from the line again.
    EXPECT_EQ(window->session().playedText().count(",rp,"), 1);
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    EXPECT_TRUE(window->session().playedText().startsWith(selected + ",tp,"));
    EXPECT_EQ(window->session().playedText().count(",rp,"), 0);
}

TEST_F(PlaybackTest, EachRefrainPassStartsWithTheRefrainWordWithTheCodaBox) {
    codaBtn(window)->setChecked(true);
    PopLoop(window)->setSelectedRow(1);
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    // The title line as each pass sounds its first note.
    std::vector<QString> atPassStart;
    time.onYield = [&] {
        if (atPassStart.size() < passStarts.size() && notes.notes().size() > passStarts.back())
            atPassStart.push_back(label(window, 1)->text());
    };
    runTimers();

    EXPECT_EQ(atPassStart, (std::vector<QString>{tidbits::kRefrAbs(), tidbits::kRefrAbs()}));
}

TEST_F(PlaybackTest, ASongIsOnePassHoldingItsRepeats) {
    const std::vector<int> once = onePass(PopHymn(window), kFirstLineRow);
    PopLoop(window)->setSelectedRow(3);

    play(PopHymn(window), kFirstLineRow);

    const std::vector<std::vector<int>> played = passes();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_GT(played[0].size(), once.size());
    expectAtRest();
}

TEST_F(PlaybackTest, ASeriesPlaysEveryRowWithItsPassesToTheLastThenRests) {
    const int last = PopCant(window)->rowCount() - 1;
    std::vector<std::vector<int>> rows;
    for (int row = last - 2; row <= last; ++row)
        rows.push_back(onePass(PopCant(window), row));
    PopLoop(window)->setSelectedRow(1);
    play(PopCant(window), last - 2);
    forget();

    window->Event_KeyDown(QString(QChar(13)), Qt::ControlModifier, false);
    runTimers();

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{rows[0], rows[0], rows[1], rows[1], rows[2],
                                                       rows[2]}));
    // Between rows 2000 ms of the series timer, then 100 ms to the first pass.
    EXPECT_NEAR(silenceBefore(rows[0].size()), kPassPause, kWaitOverrun);
    EXPECT_NEAR(silenceBefore(2 * rows[0].size()), kPassPause + 100000, kWaitOverrun);
    EXPECT_EQ(PopCant(window)->selectedRow(), last);
    expectAtRest();
}

class CodaPassesTest : public PlaybackTest, public ::testing::WithParamInterface<int> {};

// With the coda box, every pass plays refrain and psalm tune; the last one
// then the refrain again, and only the last.
TEST_P(CodaPassesTest, OnlyTheLastOfTheRepeatRowsPassesEndsWithTheRefrain) {
    const std::vector<int> refrain = onePass(PopRefrain(window), kFirstLineRow);
    codaBtn(window)->setChecked(true);
    PopLoop(window)->setSelectedRow(1);
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    runTimers();
    const std::vector<int> withTune = passes().front();
    forget();
    std::vector<int> lastPass = withTune;
    lastPass.insert(lastPass.end(), refrain.begin(), refrain.end());

    PopLoop(window)->setSelectedRow(GetParam());
    play(PopRefrain(window), kFirstLineRow);

    std::vector<std::vector<int>> expected(size_t(GetParam()), withTune);
    expected.push_back(lastPass);
    EXPECT_EQ(passes(), expected);
    expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(RepeatRows, CodaPassesTest, ::testing::Values(0, 1, 3, 20));

TEST_F(PlaybackTest, ASeriesStartedOnTheLastRowPlaysItAndEnds) {
    const int last = PopTunes(window)->rowCount() - 1;
    play(PopTunes(window), last);
    forget();
    window->Event_KeyDown(QString(QChar(13)), Qt::ControlModifier, false);
    runTimers();
    EXPECT_EQ(passes().size(), 1u);
    expectAtRest();
}

TEST_F(PlaybackTest, ShownNotesLightTheKeyOfTheComingNote) {
    const std::vector<int> tune = onePass(PopTunes(window), kFirstLineRow);
    showNotesBox(window)->setChecked(true);
    PopTunes(window)->setSelectedRow(kFirstLineRow);
    std::set<int> greyed;
    time.onYield = [&] {
        for (int key = 0; key < keyboard::kKeyCount; ++key)
            if (window->session().recFill(key) == keyboard::kLookAheadGrey)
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
    showNotesBox(window)->setChecked(GetParam());
    const std::vector<int> tune = onePass(PopTunes(window), kFirstLineRow);
    PopLoop(window)->setSelectedRow(2);
    PopTunes(window)->setSelectedRow(kFirstLineRow);
    while (!TimerDelay(window)->isActive())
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

// A melody started while the scales play, by a list's choice or by Return's
// replay of the chosen row, its timer run by the event loop inside the
// scales' wait; an output that renders a lead-in ahead.
struct OverScalesCase {
    const char* name;
    bool notesShown;
    bool replay;
};

std::string overScalesName(const ::testing::TestParamInfo<OverScalesCase>& info) {
    return info.param.name;
}

class OverScalesTest : public PlaybackTest, public ::testing::WithParamInterface<OverScalesCase> {
  protected:
    // The notes the heard record holds sounding at t; an end and a start at
    // the same time are legato.
    std::set<int> soundingAt(double t) const {
        std::vector<RecordingNoteOutput::Note> heard = notes.notes();
        std::stable_sort(heard.begin(), heard.end(), [](const auto& a, const auto& b) {
            return std::pair(a.microseconds, a.velocity > 0) <
                   std::pair(b.microseconds, b.velocity > 0);
        });
        std::set<int> sounding;
        for (const auto& note : heard) {
            if (note.microseconds > t)
                break;
            if (note.velocity > 0)
                sounding.insert(note.note);
            else
                sounding.erase(note.note);
        }
        return sounding;
    }
};

// The scales give way to the melody, and Esc held from the melody's first
// note on stops it there: nothing starts after that note, neither the
// melody's next rows nor the scales'.
TEST_P(OverScalesTest, EscHeldFromItsFirstNoteLetsNothingStartAfterIt) {
    constexpr double kLeadIn = 200000;
    constexpr double kTimer1 = 100000;
    showNotesBox(window)->setChecked(GetParam().notesShown);
    play(PopTunes(window), kFirstLineRow);
    forget();
    notes.setLeadIn(kLeadIn);
    notes.setRendersAhead(true);
    scaleBtn(window)->click();
    double askedAt = -1;
    double startedAt = -1;
    double escFrom = -1;
    time.onYield = [&] {
        // The melody asked for as the scales' second note sounds.
        if (askedAt < 0 && noteOns().size() >= 2) {
            askedAt = time.now;
            if (GetParam().replay)
                window->Event_KeyDown(QString(QChar(13)), Qt::NoModifier, false);
            else
                PopTunes(window)->setSelectedRow(kFirstLineRow + 2);
        }
        if (Timer1(window)->isActive() && time.now >= askedAt + kTimer1) {
            Timer1(window)->stop();
            startedAt = time.now;
            emit Timer1(window)->timeout();
        }
        // Esc down as the melody's first note sounds, held long after.
        const std::vector<RecordingNoteOutput::Note> ons = noteOns();
        if (startedAt >= 0 && escFrom < 0 &&
            std::any_of(ons.begin(), ons.end(), [&](const auto& on) {
                return on.microseconds > startedAt && on.microseconds <= time.now;
            })) {
            escFrom = time.now;
            time.escHeld.push_back({escFrom, escFrom + 10e6});
        }
    };
    runTimers();

    ASSERT_GE(escFrom, 0) << "the melody started over the scales";
    EXPECT_EQ(soundingAt(escFrom).size(), 1u)
        << "the melody's first note sounds alone, the scales stopped";
    for (const auto& on : noteOns())
        EXPECT_LE(on.microseconds, escFrom) << "note " << on.note << " heard after the stop";
    for (const auto& call : notes.calls())
        EXPECT_TRUE(call.note.velocity == 0 || call.sentAt <= escFrom)
            << "note " << call.note.note << " started after the stop";
    EXPECT_TRUE(soundingAt(std::numeric_limits<double>::infinity()).empty())
        << "a note left sounding";
    expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, OverScalesTest,
                         ::testing::Values(OverScalesCase{"ChosenNotesHidden", false, false},
                                           OverScalesCase{"ChosenNotesShown", true, false},
                                           OverScalesCase{"ReplayedNotesHidden", false, true},
                                           OverScalesCase{"ReplayedNotesShown", true, true}),
                         overScalesName);

// An output that plays a second behind: the next pass's lead-in goes into
// the pause, so the passes are still heard two seconds apart.
class PassPauseTest : public PlaybackTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PassPauseTest, WithASecondOfLatencyThePassesAreHeardTwoSecondsApart) {
    showNotesBox(window)->setChecked(GetParam());
    const std::vector<int> tune = onePass(PopTunes(window), kFirstLineRow);
    ASSERT_FALSE(tune.empty());
    notes.setLeadIn(1e6);
    PopLoop(window)->setSelectedRow(2);

    play(PopTunes(window), kFirstLineRow);

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{tune, tune, tune}));
    EXPECT_NEAR(silenceBefore(tune.size()), kPassPause, kWaitOverrun);
    EXPECT_NEAR(silenceBefore(2 * tune.size()), kPassPause, kWaitOverrun);
    expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, PassPauseTest, ::testing::Bool());

TEST_F(PlaybackTest, ReturnReplaysTheChosenRowAndIsSwallowedWhileLocked) {
    const QChar returnKey(13);
    EXPECT_FALSE(window->Event_KeyDown(QString(returnKey), Qt::NoModifier, false));
    const std::vector<int> refrain = onePass(PopRefrain(window), 5);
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
    const std::vector<int> refrain = onePass(PopRefrain(window), 5);
    PopLoop(window)->setSelectedRow(0);
    int pressed = 0;
    time.onYield = [&] {
        if (pressed > 0 || !noteSounding())
            return;
        for (const QChar key : {QChar(13), QChar(3)})
            pressed += window->Event_KeyDown(QString(key), Qt::NoModifier, false);
    };
    play(PopRefrain(window), 5);

    EXPECT_EQ(pressed, 2) << "both keys are taken";
    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{refrain}));
    expectAtRest();
}

TEST_F(PlaybackTest, TheReturnKeyReachesTheWindow) {
    play(PopTunes(window), kFirstLineRow);
    forget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_TRUE(Timer1(window)->isActive());
}

TEST_F(PlaybackTest, TheScaleButtonPlaysTheScaleWithoutLocking) {
    play(PopTunes(window), kFirstLineRow);
    forget();
    ASSERT_TRUE(scaleBtn(window)->isEnabled());

    scaleBtn(window)->click();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(TimerPlay(window)->isActive());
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
    EXPECT_EQ(label(window, 7)->text(), tidbits::kPressRet());
}

TEST_F(PlaybackTest, WhileLockedAKeyboardPressOnTheScaleButtonPlaysNothing) {
    showNotesBox(window)->setChecked(true);
    const std::vector<int> tune = onePass(PopTunes(window), kFirstLineRow);
    PopTunes(window)->setSelectedRow(kFirstLineRow);
    ASSERT_TRUE(fireNext());
    ASSERT_TRUE(scaleBtn(window)->isEnabled());
    ASSERT_TRUE(locked());

    scaleBtn(window)->click();
    runTimers();

    EXPECT_EQ(passes(), (std::vector<std::vector<int>>{tune}));
    expectAtRest();
}

TEST_F(PlaybackTest, WithNoRagaChosenTheScaleButtonExplainsAndPlaysNothing) {
    ScriptedDialogs dialogs;
    window->scaleBtn_Action();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].message, WindowTexts::kNoScale());
    EXPECT_EQ(dialogs.messages[0].explanation, WindowTexts::kNoScaleExpl());
    EXPECT_EQ(dialogs.parents[0], window);
    EXPECT_FALSE(TimerPlay(window)->isActive());
    EXPECT_TRUE(notes.notes().empty());
}

// No sound font could be loaded: the first play tells the user why nothing
// is heard, once, and the plays go on lighting their keys.
TEST_F(PlaybackTest, WhenNoNoteCanSoundTheFirstPlaySaysSoOnce) {
    ScriptedDialogs dialogs;
    const std::vector<int> tune = onePass(PopTunes(window), kFirstLineRow);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing to say while notes sound";

    notes.setCannotSound(true);
    EXPECT_EQ(onePass(PopTunes(window), kFirstLineRow), tune);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].message, WindowTexts::kNoSound());
    EXPECT_EQ(dialogs.messages[0].explanation, WindowTexts::kNoSoundExpl());
    EXPECT_EQ(dialogs.messages[0].icon, dialogs::Icon::Caution);
    EXPECT_EQ(dialogs.parents[0], window);

    EXPECT_EQ(onePass(PopTunes(window), kFirstLineRow), tune);
    scaleBtn(window)->click();
    runTimers();
    EXPECT_FALSE(noteOns().empty()) << "the scale played";
    EXPECT_EQ(dialogs.messages.size(), 1) << "said once";
}

TEST_F(PlaybackTest, AWindowClosedWhileItSaysNothingCanSoundPlaysNothing) {
    ScriptedDialogs dialogs;
    notes.setCannotSound(true);
    dialogs.duringMessage = [&] { window->close(); };
    play(PopTunes(window), kFirstLineRow);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(noteOns().empty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PlaybackTest, WhenNoNoteCanSoundTheScaleButtonSaysSoToo) {
    ScriptedDialogs dialogs;
    play(PopTunes(window), kFirstLineRow);
    notes.setCannotSound(true);
    scaleBtn(window)->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].message, WindowTexts::kNoSound());
    EXPECT_TRUE(TimerPlay(window)->isActive()) << "the scale plays all the same";
}

TEST_F(PlaybackTest, TheScaleButtonsHelpTagFollowsItsState) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(scaleBtn(window), &enter);
    EXPECT_EQ(scaleBtn(window)->toolTip(), WindowTexts::kPlayScaleTagDisabled());
    play(PopTunes(window), kFirstLineRow);
    QApplication::sendEvent(scaleBtn(window), &enter);
    EXPECT_EQ(scaleBtn(window)->toolTip(), WindowTexts::kPlayScaleTag());
}

TEST_F(PlaybackTest, WhilePlayingTheWindowIsLockedUnderTheShield) {
    PopRefrain(window)->setSelectedRow(kFirstLineRow);
    bool lockedThroughout = true;
    QWidget* underScaleButton = nullptr;
    time.onYield = [&] {
        if (!noteSounding())
            return;
        lockedThroughout =
            lockedThroughout && locked() && label(window, 7)->text() == tidbits::kEscStop();
        const QPoint centre =
            scaleBtn(window)->mapTo(window->content(), scaleBtn(window)->rect().center());
        underScaleButton = window->content()->childAt(centre);
    };
    runTimers();

    EXPECT_TRUE(lockedThroughout);
    EXPECT_EQ(underScaleButton, Canvas4(window));
    EXPECT_FALSE(Canvas4(window)->isEnabled());
    EXPECT_EQ(Canvas4(window)->height(), 3);
}

// A list's popup watches how a row is chosen from its first opening on.
void openedOnce(PopupMenu* list) {
    list->showPopup();
    list->hidePopup();
}

TEST_F(PlaybackTest, AContextualClickThatChoseNothingLeavesTheReturnReplayPlain) {
    openedOnce(PopCant(window));
    play(PopRefrain(window), 10);
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                             Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(PopCant(window)->view()->viewport(), &rightRelease);

    EXPECT_TRUE(window->Event_KeyDown(QString(QChar(13)), Qt::NoModifier, false));
    EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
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
    void releaseKey(Qt::Key key) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    }

    RecordingDesktop desktop;
    QTemporaryDir runtime;
    QByteArray oldRuntime;
};

TEST_F(KeyTest, HelpKeyAndCommandSlashOpenTheHelpPageAlsoWhileLocked) {
    pressKey(Qt::Key_Help, QString());
    EXPECT_EQ(desktop.opened.size(), 1);
    releaseKey(Qt::Key_Help);
    pressKey(Qt::Key_Slash, "/");
    EXPECT_EQ(desktop.opened.size(), 1);
    PopTunes(window)->setSelectedRow(kFirstLineRow);
    ASSERT_TRUE(locked());
    pressKey(Qt::Key_Slash, QString(QChar(0x1F)), Qt::ControlModifier);
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(window->Event_KeyDown("x", Qt::NoModifier, true));
    EXPECT_EQ(desktop.opened.size(), 3);
}

TEST_F(KeyTest, ReturnWithTheHelpKeyHeldOpensHelpInsteadOfAReplay) {
    onePass(PopRefrain(window), 5);
    ASSERT_FALSE(locked());

    pressKey(Qt::Key_Help, QString());
    pressKey(Qt::Key_Return, QString(QChar(13)));
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(Timer1(window)->isActive());

    releaseKey(Qt::Key_Help);
    pressKey(Qt::Key_Return, QString(QChar(13)));
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(locked());
}

TEST_F(PlaybackTest, AContextualClickInTheOpenListStartsASeries) {
    openedOnce(PopRefrain(window));
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                             Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(PopRefrain(window)->view()->viewport(), &rightRelease);
    // The list chooses the clicked row as the release reaches it.
    PopRefrain(window)->setSelectedRow(10);
    EXPECT_EQ(window->session().seriesPlaying(), (QList<bool>{false, true, false}));
    EXPECT_EQ(PopRefrain(window)->selectedRow(), 10);

    QMouseEvent leftRelease(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    window->session().emptyPlaying();
    QApplication::sendEvent(PopRefrain(window)->view()->viewport(), &leftRelease);
    PopRefrain(window)->setSelectedRow(11);
    EXPECT_TRUE(window->session().seriesPlaying().isEmpty());
}

} // namespace
