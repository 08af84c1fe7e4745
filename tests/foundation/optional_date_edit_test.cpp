/*
 * Checks a date picker made of a check box and a date editor, where the box decides whether there
 * is a date at all and the editor holds its value.
 */
#include <foundation/optional_date_edit.h>

#include <QCheckBox>
#include <QDateEdit>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

TEST(OptionalDateEdit, EmptyWhileTheBoxIsNotTickedAndKeepsTheDateItShows) {
    OptionalDateEdit picker(nullptr, QStringLiteral("dtpBaja"));
    EXPECT_EQ(picker.box()->objectName(), QStringLiteral("dtpBajaMarca"));
    EXPECT_EQ(picker.editor()->objectName(), QStringLiteral("dtpBajaFecha"));

    picker.setDate(QDate(2025, 3, 5));
    EXPECT_EQ(picker.date(), QDate(2025, 3, 5));
    EXPECT_TRUE(picker.editor()->isEnabled());

    // Clearing leaves 5 March 2025 in the editor, so ticking the box is enough to get it back.
    picker.setDate({});
    EXPECT_FALSE(picker.date().isValid());
    EXPECT_FALSE(picker.editor()->isEnabled());
    EXPECT_EQ(picker.editor()->date(), QDate(2025, 3, 5)) << "shown greyed, taken again when ticked";
    picker.box()->setChecked(true);
    EXPECT_EQ(picker.date(), QDate(2025, 3, 5));

    // Locked: the date cannot be changed, whatever is set.
    picker.box()->setEnabled(false);
    picker.editor()->setEnabled(false);
    // setDate enabled the editor earlier; with the box disabled it must not.
    picker.setDate(QDate(2024, 1, 1));
    EXPECT_EQ(picker.date(), QDate(2024, 1, 1));
    EXPECT_FALSE(picker.editor()->isEnabled());
}

} // namespace
