#pragma once

#include "PlayerContext.h"

#include <QString>

// What follows the last note of a pass, for both players: another pass, the
// next item of a series, or the end of playback.
void endOfMelody(const PlayerContext& context);

// At a tune ("t") or refrain ("r") marker row, shows that part's caption in the
// title line and redraws it; returns whether the pitch text was a marker.
bool showPartCaption(PlayerWindow& window, const QString& pitch);
