#pragma once

#include <QString>
#include <QtGlobal>

// Everything the melody engine reads and writes of the main window, and no
// more. The main window implements it; tests use a small fake.
class PlayerWindow {
  public:
    virtual ~PlayerWindow() = default;

    // Settings the parser reads at every parse.
    virtual int tempoSliderValue() const = 0; // TempoSlider, -50 to 50
    virtual bool showNotesTicked() const = 0; // showNotesBox
    virtual qint32 lowerOctave() const = 0;   // tonic row 0 to 2
    virtual bool playingScale() const = 0;

    // The title line label(1). Colours are 0xRRGGBB.
    virtual void setLabelText(const QString& text) = 0;
    virtual void setLabelTextColor(quint32 rgb) = 0;
    virtual void refreshLabel() = 0; // redraw at once

    // The keys Rec(0..60). White keys are 68 pixels high, black keys 44.
    virtual quint32 recFill(int key) const = 0;
    virtual void setRecFill(int key, quint32 rgb) = 0;
    virtual int recHeight(int key) const = 0;
    // What the keys mean, whatever their fills: the key whose note sounds,
    // the key of the note coming next and the tonic key; -1 for none. Told
    // as the fills that show them are set.
    virtual void markPlayedKeys(qint32 sounding, qint32 coming) = 0;
    virtual void markTonicKey(qint32 key) = 0;

    // Timers.
    virtual bool timerPlayOn() const = 0;
    virtual void switchTimerPlayOff() = 0;
    virtual void startTimerDelay() = 0;  // fire once
    virtual void startTimerSeries() = 0; // fire once

    // Playback state.
    virtual qint32 countRepeat() const = 0;
    virtual bool playingEmpty() const = 0;      // no series play runs
    virtual void emptyPlaying() = 0;            // ends a series play
    virtual int popHymnRow() const = 0;         // selected row of the song list
    virtual int startBtnRow() const = 0;        // selected row of the tonic list
    virtual void setTrueFalse(bool enable) = 0; // true releases the UI lock
};
