/*
 * Feeds criterion texts to parseFindCriterion and checks the column and typed value it reads, or
 * the error number it refuses them with. Each row of the table at the end is one run of the single
 * test, which compares column and value only for rows marked valid. A new form of criterion
 * therefore needs only a new row.
 */
#include <db/find_criterion.h>

#include <gtest/gtest.h>

using namespace dovra::db;

namespace {

struct CriterionCase {
    const char* text;
    bool valid;
    const char* column;
    QVariant value;
};

// GoogleTest finds this by argument type and shows the criterion text in failures.
void PrintTo(const CriterionCase& c, std::ostream* out) {
    *out << c.text;
}

class FindCriterionParsing : public testing::TestWithParam<CriterionCase> {};

TEST_P(FindCriterionParsing, ReadsColumnAndValue) {
    const CriterionCase& c = GetParam();
    FindCriterion parsed;
    const Status status = parseFindCriterion(QString::fromUtf8(c.text), parsed);
    ASSERT_EQ(status.ok(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(parsed.column, QString::fromUtf8(c.column));
        EXPECT_EQ(parsed.value, c.value) << c.text;
    } else {
        EXPECT_EQ(status.number(), errors::kInvalidArgument);
    }
}

// Numbers are expected as doubles, 12 as 12.0. Dates are month first: #12/14/2026# becomes the
// text 2026-12-14, and #31/31/2026# is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindCriterionParsing,
    testing::Values(CriterionCase{"CLTCTAB = 'KALINC'", true, "CLTCTAB", QStringLiteral("KALINC")},
                    CriterionCase{"USU1COD='ana'", true, "USU1COD", QStringLiteral("ana")},
                    CriterionCase{"NOMBRE = 'a = b'", true, "NOMBRE", QStringLiteral("a = b")},
                    CriterionCase{"NOMBRE = ''", true, "NOMBRE", QStringLiteral("")},
                    CriterionCase{"COD = 12", true, "COD", 12.0},
                    CriterionCase{"IMPORTE = -3.5", true, "IMPORTE", -3.5},
                    CriterionCase{"FECHA = #12/14/2026#", true, "FECHA", QStringLiteral("2026-12-14")},
                    CriterionCase{"NOMBRE = 'O'Brien'", false, "", {}},
                    CriterionCase{"NOMBRE = 'sin cerrar", false, "", {}},
                    CriterionCase{"NOMBRE 'x'", false, "", {}}, CriterionCase{"= 'x'", false, "", {}},
                    CriterionCase{"COD = doce", false, "", {}},
                    CriterionCase{"FECHA = #31/31/2026#", false, "", {}}));

} // namespace
