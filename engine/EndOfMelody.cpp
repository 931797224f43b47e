/*
 * Decides what follows the end of a pass: another pass on TimerDelay, the next series item on
 * TimerSeries, or the full keyboard reset. It also shows the tune or refrain caption at marker
 * rows.
 */
#include "EndOfMelody.h"

#include "KeyboardMarks.h"
#include "Text.h"
#include "tidbits.h"

void endOfMelody(const PlayerContext& context) {
    PlayerWindow& window = context.window;
    if (window.countRepeat() > 0) {
        // A song holds its repetitions in its text, so no pass follows one.
        if (window.popHymnRow() <= 0)
            window.startTimerDelay();
        return;
    }
    // With no repeats left, a running series moves on; only when none runs does playback end.
    if (!window.playingEmpty()) {
        window.startTimerSeries();
        return;
    }
    dehighlighAll(context);
}

bool showPartCaption(PlayerWindow& window, const QString& pitch) {
    if (text::equal(pitch, QStringLiteral("t"))) {
        window.setLabelText(tidbits::kPsTune());
        window.setLabelTextColor(kTuneCaptionColor);
    } else if (text::equal(pitch, QStringLiteral("r"))) {
        window.setLabelText(tidbits::kRefrAbs());
        window.setLabelTextColor(kRefrainCaptionColor);
    } else {
        return false;
    }
    window.refreshLabel();
    return true;
}
