#include "UpdateDescriptor.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Numbers = QList<qint32>;

TEST(UpdateDescriptor, ValuesAreFoundByPlainTextSearch) {
    const struct {
        const char* source;
        const char* name;
        const char* value;
    } cases[] = {
        {"<a><CurrentVersion>1.2.4</CurrentVersion></a>", "CurrentVersion", "1.2.4"},
        {"<currentversion>1.2.4</CURRENTVERSION>", "CurrentVersion", "1.2.4"},
        {"<Free>No</Free><Free>Yes</Free>", "Free", "No"},
        {"<Description> two\n lines </Description>", "Description", " two\n lines "},
        // An opening tag with a blank inside does not count.
        {"<Free >Yes</Free>", "Free", " >Yes"},
        // A missing element counts from the length of its opening tag.
        {"0123456789</Free>", "Free", "56789"},
        {"<Free>Yes", "Free", ""},
        {"", "Free", ""},
        {"<Free>a &amp; b</Free>", "Free", "a &amp; b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(
            updateDescriptor::returnValue(QString::fromUtf8(c.source), QString::fromUtf8(c.name)),
            QString::fromUtf8(c.value));
    }
}

TEST(UpdateDescriptor, AVersionIsNumbersSeparatedByDots) {
    const struct {
        const char* version;
        std::optional<Numbers> numbers;
    } cases[] = {
        {"1.2.3", Numbers{1, 2, 3}},
        {"1.2.10", Numbers{1, 2, 10}},
        {"10", Numbers{10}},
        {" 2.0\n", Numbers{2, 0}},
        {"007.1", Numbers{7, 1}},
        {"1.999999999", Numbers{1, 999999999}},
        // Up to 32 characters, and nine digits a number.
        {"1.9999999999", std::nullopt},
        {"1.2.3.4.5.6.7.8.9.1.2.3.4.5.6.78",
         Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 78}},
        {"1.2.3.4.5.6.7.8.9.1.2.3.4.5.6.789", std::nullopt},
        {"                              1.2", std::nullopt},
        {"", std::nullopt},
        {"beta", std::nullopt},
        {"1.2.3b", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {".1", std::nullopt},
        {"-1.0", std::nullopt},
        {"1 .2", std::nullopt},
        {"1e3", std::nullopt},
        {"\xd9\xa1.2", std::nullopt}, // a digit of another script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(updateDescriptor::versionNumbers(QString::fromUtf8(c.version)), c.numbers);
    }
}

TEST(UpdateDescriptor, VersionsCompareNumberByNumberWithMissingNumbersAsZero) {
    const struct {
        Numbers a, b;
        int order;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 4}, -1},  {{1, 2, 3}, {1, 2, 3}, 0}, {{1, 2, 4}, {1, 2, 3}, 1},
        {{1, 2, 10}, {1, 3, 0}, -1}, {{1, 0, 0}, {2, 0}, -1},   {{1, 0, 0}, {1, 0}, 0},
        {{9, 0, 0}, {10}, -1},       {{10}, {9, 0, 0}, 1},      {{1, 2, 3}, {12, 3}, -1},
        {{1, 2, 9}, {1, 3}, -1},     {{2, 0, 0}, {2, 0}, 0},    {{1, 0, 0, 1}, {1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " against " + testing::PrintToString(c.b));
        const int order = updateDescriptor::compareVersions(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order);
    }
}

TEST(UpdateDescriptor, TheDescriptionShownEndsLinesInCarriageReturnsAndIsCut) {
    EXPECT_EQ(updateDescriptor::shownDescription(QStringLiteral("a\nb\r\nc\rd")),
              QStringLiteral("a\rb\rc\rd"));
    EXPECT_EQ(updateDescriptor::shownDescription(QStringLiteral(" <b>x</b> &amp; ")),
              QStringLiteral(" <b>x</b> &amp; "));
    // Format characters, marks that reorder or hide text, go wherever they
    // are; their neighbours stay.
    const struct {
        char32_t mark;
        bool shown;
    } marks[] = {
        {0x200A, true},   {0x200B, false}, {0x200F, false},  {0x2010, true},   {0x2029, true},
        {0x202A, false},  {0x202E, false}, {0x202F, true},   {0x2065, true},   {0x2066, false},
        {0x2069, false},  {0x206A, false}, {0x00AC, true},   {0x00AD, false},  {0x00AE, true},
        {0x061B, true},   {0x061C, false}, {0x2060, false},  {0x2064, false},  {0xFEFF, false},
        {0xFFF9, false},  {0xFFFC, true},  {0x0600, false},  {0x180E, false},  {0x1D173, false},
        {0x1D17B, true},  {0xE0000, true}, {0xE0001, false}, {0xE0020, false}, {0xE0041, false},
        {0xE007F, false}, {0xE0080, true}, {0xE0100, true},  {0x1F600, true},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(QString::number(m.mark, 16).toStdString());
        // Not through QString::fromUcs4, which takes a leading U+FEFF for a byte order mark.
        QString written = QStringLiteral("a");
        written += QChar::fromUcs4(m.mark);
        written += u'b';
        EXPECT_EQ(updateDescriptor::shownDescription(written),
                  m.shown ? written : QStringLiteral("ab"));
    }

    const QString tooLong(updateDescriptor::kShownCharacters + 1, u'x');
    EXPECT_EQ(updateDescriptor::shownDescription(tooLong),
              QString(updateDescriptor::kShownCharacters, u'x') + QChar(0x2026));
    const QString justFits(updateDescriptor::kShownCharacters, u'x');
    EXPECT_EQ(updateDescriptor::shownDescription(justFits), justFits);

    const QString manyLines = QStringLiteral("line\n").repeated(100);
    const QString shown = updateDescriptor::shownDescription(manyLines);
    EXPECT_EQ(shown, QStringLiteral("line\r").repeated(updateDescriptor::kShownLines - 1) +
                         QStringLiteral("line") + QChar(0x2026));

    // A cut never splits a character written as two code units.
    const QString clefs = QString(updateDescriptor::kShownCharacters - 1, u'x') +
                          QString::fromUtf8("\xf0\x9d\x84\x9e\xf0\x9d\x84\x9e");
    EXPECT_EQ(updateDescriptor::shownDescription(clefs),
              QString(updateDescriptor::kShownCharacters - 1, u'x') + QChar(0x2026));
}

} // namespace
