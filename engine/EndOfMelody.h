#pragma once

#include "PlayerContext.h"

#include <QString>

// The caption colours of a tune and of a refrain; a song's Latin title is
// shown in the refrain's green.
inline constexpr quint32 kTuneCaptionColor = 0xEB20DE;
inline constexpr quint32 kRefrainCaptionColor = 0x07CF06;

// What follows the last note of a pass, for both players: another pass, the
// next item of a series, or the end of playback.
void endOfMelody(const PlayerContext& context);

// At a tune ("t") or refrain ("r") marker row, shows that part's caption in the
// title line and redraws it; returns whether the pitch text was a marker.
bool showPartCaption(PlayerWindow& window, const QString& pitch);
