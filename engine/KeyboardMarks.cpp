#include "KeyboardMarks.h"

#include <array>

namespace {

constexpr int kAFlatKey = 20;
constexpr int kBFlatKey = 22;
constexpr int kMiddleC = 24;
// White keys are 68 pixels high, black keys 44.
constexpr int kBlackKeyMaxHeight = 60;

struct TonicMarks {
    quint32 aFlat, bFlat, c;
    qint32 tonicKey;
};

// The tonic list's row's marks; none for a row the list does not have.
const TonicMarks* tonicMarks(qint32 row) {
    using namespace keyboard;
    static constexpr std::array<TonicMarks, 3> byRow{{
        {kBlackKey, kBlackKey, kTonicMark, kMiddleC},
        {kBlackKey, kTonicMark, kWhiteKey, kBFlatKey},
        {kTonicMark, kBlackKey, kWhiteKey, kAFlatKey},
    }};
    return row >= 0 && row < qint32(byRow.size()) ? &byRow[size_t(row)] : nullptr;
}

} // namespace

void setTonic(PlayerWindow& window, qint32 row) {
    const TonicMarks* marks = tonicMarks(row);
    if (!marks)
        return;
    window.setRecFill(kAFlatKey, marks->aFlat);
    window.setRecFill(kBFlatKey, marks->bFlat);
    window.setRecFill(kMiddleC, marks->c);
    window.markTonicKey(marks->tonicKey);
}

void dehighlighAll(const PlayerContext& context) {
    PlayerWindow& window = context.window;
    window.markPlayedKeys(keyboard::kNoKey, keyboard::kNoKey);
    for (int key = 0; key < keyboard::kKeyCount; ++key) {
        const bool white = window.recHeight(key) > kBlackKeyMaxHeight;
        window.setRecFill(key, white ? keyboard::kWhiteKey : keyboard::kBlackKey);
        context.yieldNow();
    }
    // Every fill is natural now: a row without a tonic leaves none marked.
    const qint32 row = window.startBtnRow();
    if (!tonicMarks(row))
        window.markTonicKey(keyboard::kNoKey);
    setTonic(window, row);
    window.emptyPlaying();
    window.setTrueFalse(true);
}
