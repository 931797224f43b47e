#pragma once

#include "KeyboardSpeech.h"
#include "PlayerContext.h"
#include "PlayerWindow.h"
#include "SteppingPlayer.h"
#include "StopOnClose.h"
#include "mPlayer.h"

#include <QList>
#include <QString>

#include <functional>

class ControlTimer;
class QWidget;
class WindowShell;
struct ControlSet;

// The main window's playing: the note players, the passes the timers start,
// the series, the UI lock and the guard that keeps a close from pulling the
// window away under a waiting player. It is what the engine sees as its window.
// Everything here runs on the interface thread.
class PlaybackSession : public PlayerWindow {
  public:
    // The note output, clock, Esc key and event loop the players work with.
    struct Platform {
        NoteOutput& output;
        Clock& clock;
        CancelKey& cancelKey;
        EventLoop& loop;
    };

    // controls are filled after this is built and before any play.
    PlaybackSession(QWidget& window, const ControlSet& controls, WindowShell& shell,
                    const Platform& platform);

    // Told what the player marked the keys as, once the keyboard has its speech.
    void speakKeysWith(KeyboardSpeech& speech);

    // The text being played, the series flags and the note player.
    const QString& playedText() const { return theContent; }
    const QList<bool>& seriesPlaying() const { return playing; }
    mPlayer& player() { return thePlayer; }
    const mPlayer& player() const { return thePlayer; }

    // A chosen row: its notes and refrain are played from the first pass on.
    void playSelection(const QString& content, const QString& refrainNotes);
    // Series play of the catalogue list seriesIndex (of seriesCount lists).
    void startSeries(int seriesIndex, int seriesCount);
    void forgetRefrain() { coda.clear(); }
    // The raga's scales the scale button plays; empty when none is chosen.
    void setScale(const QString& scale) { theScale = scale; }
    void setLowerOctave(qint32 row) { mLowerOctave = row; }

    // Runs action on timer's tick under the close guard.
    void bindTimer(ControlTimer* timer, std::function<void()> action);
    void Timer1_Action();
    void TimerPlay_Action() { stepper.TimerPlay_Action(); }
    void TimerSeries_Action() { playSeries(); }
    void TimerDelay_Action() { setValues(theContent); }
    void scaleBtn_Action();
    void dehighlighAll();
    // Starts one pass of text.
    void setValues(QString text);
    // The play stops as it does when Esc is held, and nothing follows it.
    void stopForClose();

    // PlayerWindow
    int tempoSliderValue() const override;
    bool showNotesTicked() const override;
    qint32 lowerOctave() const override { return mLowerOctave; }
    bool playingScale() const override { return mPlayingScale; }
    void setLabelText(const QString& text) override;
    void setLabelTextColor(quint32 rgb) override;
    void refreshLabel() override;
    quint32 recFill(int key) const override;
    void setRecFill(int key, quint32 rgb) override;
    int recHeight(int key) const override;
    void markPlayedKeys(qint32 sounding, qint32 coming) override;
    void markTonicKey(qint32 key) override;
    bool timerPlayOn() const override;
    void switchTimerPlayOff() override;
    void startTimerDelay() override;
    void startTimerSeries() override;
    qint32 countRepeat() const override { return mCountRepeat; }
    bool playingEmpty() const override { return playing.isEmpty(); }
    void emptyPlaying() override { playing.clear(); }
    int popHymnRow() const override;
    int startBtnRow() const override;
    void setTrueFalse(bool enable) override;

    // The repeat list's row, "no repeat" while it has none selected.
    int repeatRow() const;

  private:
    class ActionScope;
    void playSeries();
    // Tells the user, the first time a play starts, when no note can sound.
    void tellIfSilent();
    // Starts a pause between two plays.
    void startPause(ControlTimer* timer);

    QWidget& mWindow;
    const ControlSet& mControls;
    WindowShell& mShell;
    KeyboardSpeech* mSpeech = nullptr;
    // Kept from the window's start, so a speech that comes later starts right.
    KeyboardSpeech::Marks mMarks;

    QString theContent;
    QList<bool> playing; // series flags: 0 psalm tunes, 1 refrains, 2 canticles, 3 songs
    QString coda;
    QString theScale;
    qint32 mCountRepeat = 0;
    qint32 mLowerOctave = 0;
    bool mPlayingScale = false;
    bool mToldSilent = false;

    // Timer actions running, which a close must wait for.
    int mRunningActions = 0;
    bool mDeleteWhenIdle = false;

    StopOnClose mStopOnClose;
    PlayerContext mContext;
    mPlayer thePlayer;
    SteppingPlayer stepper{thePlayer};
};
