#pragma once

#include "Canvas.h"
#include "ControlTimer.h"
#include "PopupMenu.h"
#include "ScriptedDialogs.h"
#include "VirtualTime.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <vector>

// A shown main window on virtual time: waits move the clock on, and the
// timers fire when runTimers() says so, each after its period, so a whole
// play runs at once and the same way every time.
class PlaybackFixture : public WindowFixture {
  protected:
    explicit PlaybackFixture(WindowShell* otherShell = nullptr) : WindowFixture(otherShell) {
        platformInUse = &timed;
        window = shownWindow();
        showNotesBox(window)->setChecked(false);
        codaBtn(window)->setChecked(false);
    }

    // The window goes before the virtual platform it plays on.
    ~PlaybackFixture() override {
        delete window;
        platformInUse = &platform;
    }

    // Fires whatever timer is pending, as the event loop would, until none is.
    void runTimers() {
        for (int firing = 0; firing < 1000000; ++firing)
            if (!fireNext())
                return;
        ADD_FAILURE() << "the timers never came to rest";
    }

    // Fires the pending timer that is due first; false when none is pending.
    bool fireNext() {
        if (TimerPlay(window)->isActive()) {
            time.now += TimerPlay(window)->interval() * 1000.0;
            emit TimerPlay(window)->timeout();
            return true;
        }
        for (ControlTimer* timer : {Timer1(window), TimerDelay(window), TimerSeries(window)}) {
            if (timer->isActive()) {
                timer->stop();
                time.now += timer->wait() * 1000.0;
                if (timer != TimerSeries(window))
                    passStarts.push_back(notes.notes().size());
                emit timer->timeout();
                return true;
            }
        }
        return false;
    }

    // The note-ons, velocity above 0.
    std::vector<RecordingNoteOutput::Note> noteOns() const {
        std::vector<RecordingNoteOutput::Note> ons;
        for (const auto& note : notes.notes())
            if (note.velocity > 0)
                ons.push_back(note);
        return ons;
    }

    // The MIDI notes each pass started, one list per pass.
    std::vector<std::vector<int>> passes() const {
        std::vector<std::vector<int>> split;
        const auto& played = notes.notes();
        for (size_t i = 0; i < passStarts.size(); ++i) {
            const size_t end = i + 1 < passStarts.size() ? passStarts[i + 1] : played.size();
            split.emplace_back();
            for (size_t n = passStarts[i]; n < end; ++n)
                if (played[n].velocity > 0)
                    split.back().push_back(played[n].note);
        }
        return split;
    }

    // Chooses a row of a list as the user does, and plays it to its end.
    void play(PopupMenu* list, int row) {
        list->setSelectedRow(row);
        runTimers();
    }

    // Forgets the notes played so far.
    void forget() {
        notes.clear();
        passStarts.clear();
    }

    bool noteSounding() const {
        return !notes.notes().empty() && notes.notes().back().velocity > 0;
    }

    bool locked() const { return !PopRefrain(window)->isEnabled(); }

    VirtualTime time;
    RecordingNoteOutput notes{time};
    mainWin::Platform timed{notes, time, time, time};
    mainWin* window = nullptr;
    std::vector<size_t> passStarts; // index of the first note of each pass
};
