#pragma once

#include "PlayerContext.h"
#include "RecordingNoteOutput.h"
#include "SteppingPlayer.h"
#include "VirtualTime.h"
#include "mPlayer.h"
#include "tidbits.h"

#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// The main window as the engine sees it, with a keyboard of 61 keys in their
// natural colours.
class FakeWindow : public PlayerWindow {
  public:
    int tempoSlider = 0;
    bool showNotes = false;
    qint32 tonicRow = 0;
    bool scalePlaying = false;
    QString labelText;
    quint32 labelColor = 0;
    int labelRefreshes = 0;
    std::array<quint32, 61> fills{};
    bool timerPlay = false;
    int timerDelayStarts = 0;
    int timerSeriesStarts = 0;
    qint32 repeats = 0;
    bool seriesPlaying = false;
    int songRow = 0;
    int unlocks = 0;
    // The keys marked as sounding, coming next and tonic; -1 for none.
    qint32 soundingKey = -1;
    qint32 comingKey = -1;
    qint32 tonicKey = -1;
    double unlockedAt = -1; // when setTrueFalse(true) came last
    const Clock* clock = nullptr;
    std::function<void()> onKeyFill; // e.g. a key drawn that takes time
    // With a clock: every key fill and title line text, with when it came.
    struct Fill {
        double at;
        int key;
        quint32 rgb;
    };
    std::vector<Fill> fillLog;
    std::vector<std::pair<double, QString>> labelLog;

    FakeWindow() {
        for (int k = 0; k < 61; ++k)
            fills[size_t(k)] = isBlack(k) ? 0x000000 : 0xFFFFFF;
    }
    static bool isBlack(int key) {
        const int semitone = key % 12;
        return semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10;
    }
    std::vector<int> greyKeys() const {
        std::vector<int> keys;
        for (int k = 0; k < 61; ++k)
            if (fills[size_t(k)] == 0xAAAAAA)
                keys.push_back(k);
        return keys;
    }

    int tempoSliderValue() const override { return tempoSlider; }
    bool showNotesTicked() const override { return showNotes; }
    qint32 lowerOctave() const override { return tonicRow; }
    bool playingScale() const override { return scalePlaying; }
    void setLabelText(const QString& text) override {
        labelText = text;
        if (clock)
            labelLog.emplace_back(clock->microseconds(), text);
    }
    void setLabelTextColor(quint32 rgb) override { labelColor = rgb; }
    void refreshLabel() override { ++labelRefreshes; }
    quint32 recFill(int key) const override { return fills.at(size_t(key)); }
    void setRecFill(int key, quint32 rgb) override {
        fills.at(size_t(key)) = rgb;
        if (clock)
            fillLog.push_back({clock->microseconds(), key, rgb});
        if (onKeyFill)
            onKeyFill();
    }
    int recHeight(int key) const override { return isBlack(key) ? 44 : 68; }
    void markPlayedKeys(qint32 sounding, qint32 coming) override {
        soundingKey = sounding;
        comingKey = coming;
    }
    void markTonicKey(qint32 key) override { tonicKey = key; }
    bool timerPlayOn() const override { return timerPlay; }
    void switchTimerPlayOff() override { timerPlay = false; }
    void startTimerDelay() override { ++timerDelayStarts; }
    void startTimerSeries() override { ++timerSeriesStarts; }
    qint32 countRepeat() const override { return repeats; }
    bool playingEmpty() const override { return !seriesPlaying; }
    void emptyPlaying() override { seriesPlaying = false; }
    int popHymnRow() const override { return songRow; }
    int startBtnRow() const override { return tonicRow; }
    void setTrueFalse(bool enable) override {
        if (!enable)
            return;
        ++unlocks;
        unlockedAt = clock ? clock->microseconds() : 0;
    }
};

// The look-ahead the players' tests are written for, whatever the output's is;
// the time line's tests try others.
inline constexpr double kTestLookAhead = 100000;

// A window, virtual time, a recording output and the note player over them.
struct EngineRig {
    FakeWindow window;
    VirtualTime time;
    RecordingNoteOutput output{time};
    mPlayer player;

    explicit EngineRig(double lookAhead = kTestLookAhead)
        : player(output, PlayerContext{window, time, time, time, lookAhead}) {
        window.clock = &time;
        player.velocity = 100;
    }
};

enum class Kind { Synchronous, Stepping };

inline std::string kindName(Kind kind) {
    return kind == Kind::Synchronous ? "Synchronous" : "Stepping";
}

inline void PrintTo(Kind kind, std::ostream* os) {
    *os << kindName(kind);
}

// Gives the player a parsed table: its rows and the keys of their notes.
inline void setToneRows(mPlayer& player, const ToneTable& rows, const QList<qint32>& keys) {
    player.toneData = rows;
    tidbits::keyboardKey = keys;
    tidbits::keyboardLiteral = QStringList(rows.size());
}

// Plays the table as playback sequencing starts the player of that kind: the
// synchronous one in one call, the stepping one a tick at a time while
// TimerPlay is on, beforeTick running before each with its number from 0.
inline void playAs(
    Kind kind, mPlayer& player, SteppingPlayer& stepping, FakeWindow& window,
    const std::function<void(int)>& beforeTick = [](int) {}) {
    if (kind == Kind::Synchronous) {
        player.playTone();
        return;
    }
    stepping.prepare();
    window.timerPlay = true;
    for (int tick = 0; window.timerPlay && tick < 10000; ++tick) {
        beforeTick(tick);
        stepping.TimerPlay_Action();
    }
}

// Both players over one rig, started as playback sequencing starts them.
struct PlayingRig : EngineRig {
    using EngineRig::EngineRig;
    SteppingPlayer stepping{player};
    // Runs before each tick of the stepping player, with the tick's number from 0.
    std::function<void(int)> beforeTick = [](int) {};

    void setRows(const ToneTable& rows, const QList<qint32>& keys) {
        setToneRows(player, rows, keys);
    }
    void play(Kind kind) { playAs(kind, player, stepping, window, beforeTick); }
};
