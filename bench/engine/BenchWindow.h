#pragma once

#include "PlayerWindow.h"
#include "Waiting.h"

#include <functional>

// A main window with a keyboard but nothing on screen; playback ends in onUnlock.
class BenchWindow : public PlayerWindow {
  public:
    bool keysShown = false;
    std::function<bool()> timerOn = [] { return false; };
    std::function<void()> timerOff = [] {};
    std::function<void()> onUnlock = [] {};

    int tempoSliderValue() const override { return 0; }
    bool showNotesTicked() const override { return keysShown; }
    qint32 lowerOctave() const override { return 0; }
    bool playingScale() const override { return false; }
    void setLabelText(const QString&) override {}
    void setLabelTextColor(quint32) override {}
    void refreshLabel() override {}
    quint32 recFill(int key) const override { return fills_[key]; }
    void setRecFill(int key, quint32 rgb) override { fills_[key] = rgb; }
    int recHeight(int) const override { return 68; }
    void markPlayedKeys(qint32, qint32) override {}
    void markTonicKey(qint32) override {}
    bool timerPlayOn() const override { return timerOn(); }
    void switchTimerPlayOff() override { timerOff(); }
    void startTimerDelay() override {}
    void startTimerSeries() override {}
    qint32 countRepeat() const override { return 0; }
    bool playingEmpty() const override { return true; }
    void emptyPlaying() override {}
    int popHymnRow() const override { return 0; }
    int startBtnRow() const override { return 0; }
    void setTrueFalse(bool enable) override {
        if (enable)
            onUnlock();
    }

  private:
    quint32 fills_[61] = {};
};

class NeverPressed : public CancelKey {
  public:
    bool isPressed() override { return false; }
};
