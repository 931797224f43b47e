#include "KeyboardMarks.h"

#include <array>

namespace {

constexpr int kAFlatKey = 20;
constexpr int kBFlatKey = 22;
constexpr int kMiddleC = 24;
// White keys are 68 pixels high, black keys 44.
constexpr int kBlackKeyMaxHeight = 60;

} // namespace

void setTonic(PlayerWindow& window, qint32 row) {
    using namespace keyboard;
    struct Marks {
        quint32 aFlat, bFlat, c;
    };
    static constexpr std::array<Marks, 3> byRow{{
        {kBlackKey, kBlackKey, kTonicMark},
        {kBlackKey, kTonicMark, kWhiteKey},
        {kTonicMark, kBlackKey, kWhiteKey},
    }};
    if (row < 0 || row >= qint32(byRow.size()))
        return;
    const Marks& marks = byRow[size_t(row)];
    window.setRecFill(kAFlatKey, marks.aFlat);
    window.setRecFill(kBFlatKey, marks.bFlat);
    window.setRecFill(kMiddleC, marks.c);
}

void dehighlighAll(const PlayerContext& context) {
    PlayerWindow& window = context.window;
    for (int key = 0; key < keyboard::kKeyCount; ++key) {
        const bool white = window.recHeight(key) > kBlackKeyMaxHeight;
        window.setRecFill(key, white ? keyboard::kWhiteKey : keyboard::kBlackKey);
        context.yieldNow();
    }
    setTonic(window, window.startBtnRow());
    window.emptyPlaying();
    window.setTrueFalse(true);
}
