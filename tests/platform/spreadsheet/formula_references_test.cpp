#include <spreadsheet/formula_references.h>

#include <gtest/gtest.h>

using namespace dovra::spreadsheet;

namespace {

struct TranslationCase {
    const char* formula;
    int rows;
    int columns;
    const char* expected;
};

class FormulaCopies : public testing::TestWithParam<TranslationCase> {};

TEST_P(FormulaCopies, MoveRelativeReferences) {
    EXPECT_EQ(translateFormula(QString::fromUtf8(GetParam().formula), GetParam().rows, GetParam().columns),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaCopies,
    testing::Values(
        TranslationCase{"A1+B2", 1, 0, "A2+B3"}, TranslationCase{"$A$1+A$1+$A1", 2, 2, "$A$1+C$1+$A3"},
        TranslationCase{"SUM(A1:B2)", 1, 1, "SUM(B2:C3)"}, TranslationCase{"LOG10(A1)", 1, 0, "LOG10(A2)"},
        TranslationCase{"\"A1\"&A1", 1, 0, "\"A1\"&A2"},
        TranslationCase{"Hoja2!A1+'Mi hoja'!B2", 1, 0, "Hoja2!A2+'Mi hoja'!B3"},
        TranslationCase{"A1*2", -1, 0, "#REF!*2"},
        TranslationCase{"Tabla1[Importe]*A1", 1, 0, "Tabla1[Importe]*A2"},
        TranslationCase{"SUM(A:A)", 1, 1, "SUM(B:B)"}, TranslationCase{"SUM(3:3)", 1, 0, "SUM(4:4)"},
        TranslationCase{"IF(TRUE,1E+10,A1)", 1, 0, "IF(TRUE,1E+10,A2)"},
        TranslationCase{"_xlfn.CONCAT(A1,\"x\")", 0, 1, "_xlfn.CONCAT(B1,\"x\")"}));

struct ShiftCase {
    const char* formula;
    const char* formulaSheet;
    const char* expected;
};

class FormulaShifts : public testing::TestWithParam<ShiftCase> {};

// Cells inserted at row 5 of Hoja1 within columns A to C, two rows high.
TEST_P(FormulaShifts, FollowTheCellsPushedDown) {
    const RowInsertion insertion{5, 1, 3, 2};
    EXPECT_EQ(shiftFormulaReferences(QString::fromUtf8(GetParam().formula),
                                     QString::fromUtf8(GetParam().formulaSheet), QStringLiteral("Hoja1"),
                                     insertion),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaShifts,
                         testing::Values(ShiftCase{"A5", "Hoja1", "A7"}, ShiftCase{"A4", "Hoja1", "A4"},
                                         ShiftCase{"D5", "Hoja1", "D5"}, ShiftCase{"$A$5", "Hoja1", "$A$7"},
                                         ShiftCase{"SUM(A3:A5)", "Hoja1", "SUM(A3:A7)"},
                                         ShiftCase{"SUM(A5:C6)", "Hoja1", "SUM(A7:C8)"},
                                         ShiftCase{"SUM(A5:E5)", "Hoja1", "SUM(A5:E5)"},
                                         ShiftCase{"Hoja2!A5", "Hoja1", "Hoja2!A5"},
                                         ShiftCase{"A5", "Hoja2", "A5"},
                                         ShiftCase{"'Hoja1'!A5+hoja1!B6", "Hoja2", "'Hoja1'!A7+hoja1!B8"},
                                         ShiftCase{"SUM(A:A)", "Hoja1", "SUM(A:A)"}));

class FormulaReaches : public testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(FormulaReaches, AreTheLowestRowNamed) {
    EXPECT_EQ(formulaReach(QString::fromUtf8(GetParam().first)), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulaReaches,
                         testing::Values(std::pair{"A5", 5}, std::pair{"SUM(B9:B3)+C4", 9},
                                         std::pair{"Hoja2!C7*2", 7}, std::pair{"SUM(A:C)", 0},
                                         std::pair{"SUM(3:12)", 12}, std::pair{"\"A90\"&B2", 2},
                                         std::pair{"PI()", 0}, std::pair{"$D$1048576", 1048576}));

} // namespace
