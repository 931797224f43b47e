#include "Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr qint32 kHighest = std::numeric_limits<qint32>::max();
constexpr qint32 kLowest = std::numeric_limits<qint32>::min();

struct NumberText {
    std::string text;
    qint32 whole;
};

void PrintTo(const NumberText& c, std::ostream* os) {
    *os << '"' << c.text.substr(0, 40) << (c.text.size() > 40 ? "...\"" : "\"");
}

class TextToInt32 : public ::testing::TestWithParam<NumberText> {};

TEST_P(TextToInt32, NumbersBeyondTheRangeAreHeldAtItsEnds) {
    EXPECT_EQ(text::toInt32(text::val(QString::fromStdString(GetParam().text))), GetParam().whole);
}

const std::string kFourHundredNines(400, '9');

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToInt32,
    ::testing::Values(NumberText{"0", 0}, NumberText{"72", 72}, NumberText{"abc", 0},
                      NumberText{"2147483647", kHighest}, NumberText{"2147483648", kHighest},
                      NumberText{"-2147483648", kLowest}, NumberText{"-2147483649", kLowest},
                      NumberText{"99999999999999", kHighest},
                      NumberText{kFourHundredNines, kHighest},
                      NumberText{"-" + kFourHundredNines, kLowest},
                      NumberText{kFourHundredNines + "x", kHighest}, NumberText{"1e400", kHighest},
                      NumberText{"-1e400", kLowest}, NumberText{"1e-400", 0}, NumberText{"2.5", 3},
                      NumberText{"-2.5", -3}, NumberText{"2.4", 2}));

TEST(TextToInt32, InfinitiesAreHeldAtTheEndsAndNotANumberIsZero) {
    EXPECT_EQ(text::toInt32(std::numeric_limits<double>::infinity()), kHighest);
    EXPECT_EQ(text::toInt32(-std::numeric_limits<double>::infinity()), kLowest);
    EXPECT_EQ(text::toInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(text::toInt32(std::numeric_limits<double>::max()), kHighest);
    EXPECT_EQ(text::toInt32(std::numeric_limits<double>::lowest()), kLowest);
}

TEST(TextToInt32, ATextNumberTooLargeForADoubleKeepsItsSign) {
    EXPECT_EQ(text::val(QString::fromStdString(kFourHundredNines)),
              std::numeric_limits<double>::max());
    EXPECT_EQ(text::val(QString::fromStdString("-" + kFourHundredNines)),
              std::numeric_limits<double>::lowest());
}

} // namespace
