/*
 * Exercises PopupMenu, a list of caption rows, separators and per-row text tags, by counting how
 * often its changed signal fires. The fixture fills four rows and chooses none. Each test then
 * selects a row in one of three ways: from code, through setCurrentIndex as a user's pick would,
 * or with a row that does not exist. The tests check that every setSelectedRow call raises
 * changed, even for the row already chosen, and that filling, appending and ignored rows never
 * raise it.
 */
#include "WindowFixture.h"

#include "PopupMenu.h"

namespace {

class PopupMenuTest : public ::testing::Test {
  protected:
    PopupMenuTest() {
        for (const char* caption : {"prompt", "All"})
            list.addRow(QLatin1String(caption));
        // The separator takes row 2, so "first" lands on row 3, the row that the tag and the later
        // tests refer to.
        list.addSeparator();
        list.addRow(QStringLiteral("first"));
        list.setRowTag(3, QStringLiteral("line*one"));
        QObject::connect(&list, &PopupMenu::changed, [this] { ++changes; });
    }

    // Declared before list so that the application exists before the widget is built, since
    // members are initialised in declaration order.
    QApplication& app = testApplication();
    PopupMenu list;
    int changes = 0;
};

TEST_F(PopupMenuTest, FillingSelectsNothingAndRaisesNothing) {
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(PopupMenuTest, RowsCarryCaptionTagAndSeparators) {
    EXPECT_EQ(list.caption(3), QStringLiteral("first"));
    EXPECT_EQ(list.rowTag(3), QStringLiteral("line*one"));
    EXPECT_TRUE(list.rowTag(0).isEmpty());
    EXPECT_TRUE(list.isSeparator(2));
    EXPECT_FALSE(list.isSeparator(3));
}

TEST_F(PopupMenuTest, SettingARowFromCodeRaisesChangeEveryTimeSameRowIncluded) {
    list.setSelectedRow(3);
    list.setSelectedRow(3);
    list.setSelectedRow(0);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.selectedRow(), 0);
}

TEST_F(PopupMenuTest, AChoiceByTheUserRaisesChangeOnce) {
    list.setCurrentIndex(1); // what the list does when the user picks a row
    EXPECT_EQ(changes, 1);
}

TEST_F(PopupMenuTest, RowsThatDoNotExistAreIgnored) {
    list.setSelectedRow(3);
    // The valid pick of row 3 raised one change, so the count restarts and only the ignored calls
    // are measured.
    changes = 0;
    for (int row : {4, 100, -2}) {
        list.setSelectedRow(row);
        list.setRowTag(row, QStringLiteral("x"));
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.selectedRow(), 3);
    EXPECT_TRUE(list.rowTag(4).isEmpty());
}

TEST_F(PopupMenuTest, RowsAddedAfterAChoiceKeepIt) {
    list.setSelectedRow(1);
    changes = 0;
    list.addRow(QStringLiteral("later"));
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(changes, 0);
}

// A catalogue list's lines go in at once, each with its tag.
TEST_F(PopupMenuTest, RowsAddedAtOnceCarryTheirTagsAndLeaveTheSelection) {
    PopupMenu empty;
    QObject::connect(&empty, &PopupMenu::changed, [this] { ++changes; });
    empty.addRows({QStringLiteral("one"), QStringLiteral("two")},
                  {QStringLiteral("1*a"), QStringLiteral("2*b")});
    EXPECT_EQ(empty.selectedRow(), -1) << "nothing chosen";

    list.setSelectedRow(1);
    changes = 0;
    list.addRows({QStringLiteral("second"), QStringLiteral("third")},
                 {QStringLiteral("line*two"), QStringLiteral("line*three")});
    EXPECT_EQ(list.rowCount(), 6);
    EXPECT_EQ(list.caption(5), QStringLiteral("third"));
    EXPECT_EQ(list.rowTag(4), QStringLiteral("line*two"));
    EXPECT_FALSE(list.isSeparator(4));
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(changes, 0);
}

} // namespace
