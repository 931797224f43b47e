#include "Text.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char* text;
    const char* sep;
    int n;
    const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at \"" << c.sep << "\" field " << c.n;
}

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, NumbersFieldsFromOneAndIgnoresCase) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(text::field(c.text, c.sep, c.n), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldTest,
    ::testing::Values(FieldCase{"a:b:c", ":", 1, "a"}, FieldCase{"a:b:c", ":", 3, "c"},
                      FieldCase{"a:b:c", ":", 4, ""}, FieldCase{"a:b:c", ":", 0, ""},
                      FieldCase{"xCODAy", "coda", 2, "y"}, FieldCase{"8g4", "g", 1, "8"},
                      FieldCase{"8g4", "g", 2, "4"}, FieldCase{"16", "", 1, "16"},
                      FieldCase{"16", "", 2, ""}, FieldCase{"a::c", ":", 2, ""},
                      FieldCase{"a::c", ":", 3, "c"}, FieldCase{"aaa", "aa", 2, "a"},
                      FieldCase{"", ":", 1, ""}, FieldCase{"", ":", 2, ""},
                      FieldCase{"1*X2*x3", "*x", 3, "3"}, FieldCase{"aÉbéc", "é", 2, "b"},
                      FieldCase{"aÉbéc", "É", 3, "c"}));

TEST(TextTest, SearchPositionsStartAtOneAndZeroMeansAbsent) {
    EXPECT_EQ(text::inStr("Bhairav", "AIR"), 3);
    EXPECT_EQ(text::inStr("Bhairav", "x"), 0);
    EXPECT_EQ(text::inStr("Raga Śrī", "ś"), 6) << "letters beyond ASCII ignore case too";
    EXPECT_EQ(text::inStr("abab", "ab", 2), 3);
    EXPECT_EQ(text::inStrB("abAB", "AB"), 3);
}

TEST(TextTest, ReplacementIgnoresCaseExceptByteWise) {
    EXPECT_EQ(text::replaceFirst("a-A-a", "a", "x"), "x-A-a");
    EXPECT_EQ(text::replaceAll("a-A-a", "a", "x"), "x-x-x");
    EXPECT_EQ(text::replaceAllB("a-A-a", "a", "x"), "x-A-x");
    EXPECT_TRUE(text::equal("Kafi", "kAFI"));
}

TEST(TextTest, SplitNumbersItemsFromZeroAndIgnoresCase) {
    const QStringList items = text::split("8cXp,x16d", "x");
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0), "8c");
    EXPECT_EQ(items.at(2), "16d");
    EXPECT_EQ(text::countFields("a:b:", ":"), 3) << "a trailing separator leaves an empty field";
    EXPECT_EQ(text::field("a:b:", ":", 3), "");
    EXPECT_EQ(text::split("one\rtwo", QString(text::kLineEnd)), (QStringList{"one", "two"}));
}

TEST(TextTest, SearchAndReplaceEdges) {
    EXPECT_EQ(text::inStr("abc", "c", 4), 0) << "a start past the text finds nothing";
    EXPECT_EQ(text::inStr("abc", "A", 0), 0);
    EXPECT_EQ(text::replaceFirst("Kafi", "x", "y"), "Kafi");
    EXPECT_EQ(text::replaceFirst("Kafi", "", "y"), "Kafi");
    EXPECT_FALSE(text::equal("Kafi", "Kafi "));
    EXPECT_EQ(text::trim("  Bhairav \t"), "Bhairav");
    EXPECT_EQ(text::lower("DARBARI Kanada"), "darbari kanada");
}

TEST(TextTest, ValTakesTheNumberAtTheStart) {
    EXPECT_EQ(text::val("72"), 72);
    EXPECT_EQ(text::val("  16c.4"), 16);
    EXPECT_EQ(text::val("117187.5"), 117187.5);
    EXPECT_EQ(text::val("-3x"), -3);
    EXPECT_EQ(text::val(""), 0);
    EXPECT_EQ(text::val("c4"), 0);
    EXPECT_EQ(text::val("."), 0);
    EXPECT_EQ(text::val("+5"), 5);
    EXPECT_EQ(text::val("2.5e2x"), 250);
}

TEST(TextTest, NumbersFormatAsWholeOrShortDecimals) {
    EXPECT_EQ(text::str(250000), "250000");
    EXPECT_EQ(text::str(117187.5), "117187.5");
    EXPECT_EQ(text::formatWhole(78124.6), "78125");
    EXPECT_EQ(text::formatWhole(2.5), "3");
}

} // namespace
