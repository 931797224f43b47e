#pragma once

#include "PlayerContext.h"

#include <QtGlobal>

// The on-screen keyboard's colours and its resting look.
namespace keyboard {

inline constexpr quint32 kWhiteKey = 0xFFFFFF;
inline constexpr quint32 kBlackKey = 0x000000;
inline constexpr quint32 kTonicMark = 0xAFE5FF;
inline constexpr quint32 kLookAheadGrey = 0xAAAAAA;

inline constexpr int kKeyCount = 61;
inline constexpr qint32 kNoKey = -1;

// Only keys 0 to 60 exist; other key indexes are never coloured.
inline bool isOnKeyboard(qint32 key) {
    return key >= 0 && key < kKeyCount;
}

} // namespace keyboard

// Marks the tonic of the tonic list's row (0 C, 1 B flat, 2 A flat) and gives
// the other two tonic keys their natural colours; other rows change nothing.
void setTonic(PlayerWindow& window, qint32 row);

// End-of-playback reset: natural key colours, the tonic mark, no key sounding
// or coming, no series, UI unlocked.
void dehighlighAll(const PlayerContext& context);
