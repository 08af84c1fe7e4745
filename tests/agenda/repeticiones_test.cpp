/*
 * Checks the calculation of an annotation's recurring dates, with exact lists for each kind of
 * rule and one general property tested across many rules. A table of cases feeds
 * CalcularRepeticiones with a rule, a window and holidays, and the dates are compared as text.
 * Further tests cover the search for the next occurrence, the date helpers, and the reading and
 * writing of WallTime. at() and rule() build the inputs, while texts() and split() bring result
 * and expectation to the same form.
 */
#include <agenda/repeticiones.h>

#include <gtest/gtest.h>

#include <QStringList>

namespace dovra::Agenda {
namespace {

// A mistyped date in a test is reported here with its text, instead of showing up later as a
// puzzling result.
WallTime at(const char* text) {
    const WallTime value = WallTime::fromIso(QString::fromLatin1(text));
    EXPECT_TRUE(value.isValid()) << text;
    return value;
}

QStringList texts(const QList<WallTime>& dates) {
    QStringList out;
    for (const WallTime& date : dates) {
        // Midnight is written as the bare date, so a rule without a time reads "2024-01-31" and
        // one at 10:00 reads "2024-01-03 10:00:00".
        out << (date.time == QTime(0, 0) ? date.date.toString(Qt::ISODate) : date.toIso());
    }
    return out;
}

QStringList split(const char* list) {
    // Skipping empty parts turns "" into an empty list. Without it, the cases that expect nothing
    // would hold one empty string and could not match.
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// from and to bound the window asked for, both ends included, and are separate from the rule's own
// start and end.
struct Case {
    const char* name;
    ReglaRepeticion rule;
    const char* from;
    const char* to;
    const char* expected; // comma-separated; dates at 00:00 without their time
    std::vector<QDate> holidays = {};
};

// frequency is 1 daily, 2 weekly, 3 monthly or 4 yearly. repeat is the interval, but in yearly
// rules it is the month counted from 0, so 9 is October. ordinal is the day of the month in a
// monthly rule with option 0; in ordinal rules it runs from 0, the first, to 4, the last. weekdays
// is a product of primes in weekly rules, 2, 3, 5, 7, 11, 13, 17 from Monday on, so 14 is Monday
// and Thursday; in ordinal rules it is 1 to 7, or 0 for any day.
ReglaRepeticion rule(qint16 frequency, qint16 option, qint16 repeat, qint16 ordinal, qint32 weekdays,
                     const char* start, const char* end = nullptr, qint16 count = 0,
                     bool workingDays = false) {
    ReglaRepeticion r;
    r.intFrecuencia = frequency;
    r.intOpcion = option;
    r.intRepetir = repeat;
    r.intDiaOrdinal = ordinal;
    r.lonDiaSemana = weekdays;
    r.inicio = at(start);
    // Without an end text the date stays invalid, which the calculation takes as a rule with no
    // end.
    r.fin = end ? QDate::fromString(QString::fromLatin1(end), Qt::ISODate) : QDate();
    r.intIntervaloRep = count;
    r.booLaborable = workingDays;
    return r;
}

class Rules : public testing::TestWithParam<Case> {};

TEST_P(Rules, GiveTheirOccurrencesInOrder) {
    const Case& c = GetParam();
    const Holidays holidays(c.holidays);
    // Order and number count as well as the values, so a day given twice must be listed twice. In
    // the daily rule moved off weekends, Saturday 13 January moves to Monday the 15th, which is an
    // occurrence itself, and the 15th appears two times.
    EXPECT_EQ(texts(CalcularRepeticiones(at(c.from), at(c.to), c.rule, holidays)), split(c.expected));
}

// A holiday on a Friday, so moving off it also passes the weekend and lands on Monday 1 April.
const QDate kGoodFriday(2024, 3, 29);

// A count is the number of repetitions after the first, so 3 gives four dates. Weekly rules count
// cycles, not dates: from Wednesday 10 January, cycle 0 has only Thursday the 11th left, and a
// count of 2 adds two cycles of two dates each. With moves on, a weekly rule gives a shared day
// once, 6 and 7 January both becoming the 8th, while a daily rule may repeat it. The names become
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calculator, Rules,
    testing::Values(
        // Daily every N days; the start is the first occurrence and counts.
        Case{"DailyCountOfThreeGivesFourDays", rule(1, 0, 1, 0, 0, "2024-01-01", nullptr, 3), "2024-01-01",
             "2024-12-31", "2024-01-01,2024-01-02,2024-01-03,2024-01-04"},
        Case{"DailyCountRunsFromTheStartNotTheWindow", rule(1, 0, 1, 0, 0, "2024-01-01", nullptr, 5),
             "2024-01-04", "2024-01-31", "2024-01-04,2024-01-05,2024-01-06"},
        Case{"DailyMovedOffWeekendsMayRepeatADay", rule(1, 0, 2, 0, 0, "2024-01-05", nullptr, 0, true),
             "2024-01-01", "2024-01-16", "2024-01-05,2024-01-08,2024-01-09,2024-01-11,2024-01-15,2024-01-15"},
        Case{"DailyEndDateIncludesItsDay", rule(1, 0, 1, 0, 0, "2024-01-01", "2024-01-05"), "2024-01-01",
             "2024-01-31", "2024-01-01,2024-01-02,2024-01-03,2024-01-04,2024-01-05"},
        Case{"DailyTimedRuleKeepsItsLastDay", rule(1, 0, 1, 0, 0, "2024-01-03 10:00", "2024-01-05"),
             "2024-01-01", "2024-01-31", "2024-01-03 10:00:00,2024-01-04 10:00:00,2024-01-05 10:00:00"},
        Case{"DailyAcrossADaylightSavingChangeKeepsTheWallTime", rule(1, 0, 1, 0, 0, "2024-03-30 02:30"),
             "2024-03-30", "2024-04-01 23:00", "2024-03-30 02:30:00,2024-03-31 02:30:00,2024-04-01 02:30:00"},
        // Every working day goes on from the moved day.
        Case{"EveryWorkingDayFromASaturday", rule(1, 1, 0, 0, 0, "2024-01-06", nullptr, 3), "2024-01-01",
             "2024-12-31", "2024-01-08,2024-01-09,2024-01-10,2024-01-11"},
        Case{"EveryWorkingDaySkipsHolidays",
             rule(1, 1, 0, 0, 0, "2024-03-27"),
             "2024-03-27",
             "2024-04-02",
             "2024-03-27,2024-03-28,2024-04-01,2024-04-02",
             {kGoodFriday}},
        // Weekly: the start's week is cycle 0, weeks are counted whether or not a day was chosen.
        Case{"WeeklyEveryTwoWeeksMondayAndThursday", rule(2, 0, 2, 0, 14, "2024-01-10", nullptr, 2),
             "2024-01-01", "2024-12-31", "2024-01-11,2024-01-22,2024-01-25,2024-02-05,2024-02-08"},
        Case{"WeeklyZeroChoosesEveryDay", rule(2, 0, 1, 0, 0, "2024-01-06"), "2024-01-01", "2024-01-09",
             "2024-01-06,2024-01-07,2024-01-08,2024-01-09"},
        Case{"WeeklyAllSevenDays", rule(2, 0, 3, 0, 510510, "2024-01-06 08:00"), "2024-01-01", "2024-01-30",
             "2024-01-06 08:00:00,2024-01-07 08:00:00,2024-01-22 08:00:00,2024-01-23 08:00:00,"
             "2024-01-24 08:00:00,2024-01-25 08:00:00,2024-01-26 08:00:00,2024-01-27 08:00:00,"
             "2024-01-28 08:00:00"},
        Case{"WeeklyWeekendMovedToMondayOnce", rule(2, 0, 1, 0, 13 * 17, "2024-01-01", nullptr, 0, true),
             "2024-01-01", "2024-01-14", "2024-01-08"},
        Case{"WeeklyWithoutAnyDayGivesNothing", rule(2, 0, 1, 0, 1, "2024-01-01"), "2024-01-01", "2024-12-31",
             ""},
        // Monthly by day: clamped, the day comes back in longer months, days before the start pass.
        Case{"MonthlyDay31ClampsAndComesBack", rule(3, 0, 1, 31, 0, "2024-01-15"), "2024-01-01", "2024-05-31",
             "2024-01-31,2024-02-29,2024-03-31,2024-04-30,2024-05-31"},
        Case{"MonthlyBeforeTheStartIsNotCounted", rule(3, 0, 3, 15, 0, "2024-01-20", nullptr, 2),
             "2024-01-01", "2025-12-31", "2024-04-15,2024-07-15,2024-10-15"},
        Case{"MonthlyAcrossTheYearEnd", rule(3, 0, 5, 10, 0, "2024-11-01"), "2024-01-01", "2026-01-31",
             "2024-11-10,2025-04-10,2025-09-10"},
        Case{"MonthlyMovedOffAHoliday",
             rule(3, 0, 1, 29, 0, "2024-03-01", nullptr, 0, true),
             "2024-03-01",
             "2024-04-30",
             "2024-04-01,2024-04-29",
             {kGoodFriday}},
        // Monthly by ordinal and day type.
        Case{"MonthlyLastFriday", rule(3, 1, 1, 4, 5, "2024-01-10"), "2024-01-01", "2024-04-30",
             "2024-01-26,2024-02-23,2024-03-29,2024-04-26"},
        Case{"MonthlyLastMondayBeforeAWednesdayEnd", rule(3, 1, 1, 4, 1, "2024-01-01"), "2024-01-01",
             "2024-01-31", "2024-01-29"},
        Case{"MonthlyFirstMondayWhenTheMonthStartsOnThursday", rule(3, 1, 1, 0, 1, "2024-02-01"),
             "2024-02-01", "2024-03-31", "2024-02-05,2024-03-04"},
        Case{"MonthlySecondWednesday", rule(3, 1, 2, 1, 3, "2024-01-01"), "2024-01-01", "2024-06-30",
             "2024-01-10,2024-03-13,2024-05-08"},
        Case{"MonthlyFourthAndLastOfAnyDay", rule(3, 1, 1, 3, 0, "2024-02-01"), "2024-02-01", "2024-03-31",
             "2024-02-04,2024-03-04"},
        Case{"MonthlyLastOfAnyDayInALeapFebruary", rule(3, 1, 1, 4, 0, "2024-01-31"), "2024-01-01",
             "2024-03-31", "2024-01-31,2024-02-29,2024-03-31"},
        // Yearly by day: the previous candidate's day, so a clamped day stays clamped.
        Case{"YearlyFebruaryFromJanuaryThe31st", rule(4, 0, 1, 0, 0, "2024-01-31"), "2024-01-01",
             "2028-12-31", "2024-02-29,2025-02-28,2026-02-28,2027-02-28,2028-02-28"},
        Case{"YearlyMonthAlreadyPastStartsNextYear", rule(4, 0, 2, 0, 0, "2024-06-10", nullptr, 1),
             "2024-01-01", "2030-12-31", "2025-03-10,2026-03-10"},
        Case{"YearlyInTheStartsMonthGivesTheStartsDay", rule(4, 0, 5, 0, 0, "2024-06-10 09:00"), "2024-01-01",
             "2025-12-31", "2024-06-10,2025-06-10"},
        // Yearly by ordinal: a day before the start in its year is not given.
        Case{"YearlyFirstMondayOfJanuary", rule(4, 1, 0, 0, 1, "2024-06-01"), "2024-01-01", "2027-12-31",
             "2025-01-06,2026-01-05,2027-01-04"},
        Case{"YearlyLastSundayOfOctober", rule(4, 1, 9, 4, 7, "2024-01-01"), "2024-01-01", "2026-12-31",
             "2024-10-27,2025-10-26,2026-10-25"},
        // No rule, an empty window, and rules out of range: nothing, and the walk ends.
        Case{"NoRule", rule(0, 0, 1, 0, 0, "2024-01-01"), "2024-01-01", "2024-12-31", ""},
        Case{"UnknownFrequency", rule(5, 0, 1, 0, 0, "2024-01-01"), "2024-01-01", "2024-12-31", ""},
        Case{"WindowEndingBeforeItBegins", rule(1, 0, 1, 0, 0, "2024-01-01"), "2024-02-01", "2024-01-01", ""},
        Case{"DailyIntervalZeroGivesOnlyTheStart", rule(1, 0, 0, 0, 0, "2024-01-01"), "2024-01-01",
             "2024-12-31", "2024-01-01"},
        Case{"WeeklyIntervalZeroGivesOnlyTheFirstWeek", rule(2, 0, 0, 0, 2 * 3, "2024-01-01"), "2024-01-01",
             "2024-12-31", "2024-01-01,2024-01-02"},
        Case{"MonthlyIntervalBelowOneGivesOneMonth", rule(3, 0, -1, 5, 0, "2024-01-01"), "2024-01-01",
             "2024-12-31", "2024-01-05"},
        Case{"MonthlyDayZero", rule(3, 0, 1, 0, 0, "2024-01-01"), "2024-01-01", "2024-12-31", ""},
        Case{"MonthlyDayTypeEight", rule(3, 1, 1, 0, 8, "2024-01-01"), "2024-01-01", "2024-12-31", ""},
        Case{"YearlyMonthTwelve", rule(4, 0, 12, 0, 0, "2024-01-01"), "2024-01-01", "2030-12-31", ""},
        Case{"YearlyMonthBelowZero", rule(4, 1, -1, 0, 1, "2024-01-01"), "2024-01-01", "2030-12-31", ""},
        Case{"NegativeCountIsNoCount", rule(1, 0, 10, 0, 0, "2024-01-01", nullptr, -3), "2024-01-01",
             "2024-01-31", "2024-01-01,2024-01-11,2024-01-21,2024-01-31"},
        Case{"CountOutweighsTheEndDate", rule(1, 0, 1, 0, 0, "2024-01-01", "2024-01-02", 3), "2024-01-01",
             "2024-12-31", "2024-01-01,2024-01-02,2024-01-03,2024-01-04"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Whatever the window, the walk starts at the rule's start: a window that begins late gives exactly the
// occurrences of a window that begins at the start, from its beginning on, counts and moves included.
TEST(Calculator, ALateWindowGivesTheTailOfAnEarlyOne) {
    const Holidays holidays({QDate(2023, 12, 25), QDate(2024, 1, 1), QDate(2024, 1, 6), QDate(2024, 3, 29),
                             QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 5, 2), QDate(2024, 5, 3)});
    // The rules mix counts, ordinals and moves. The 600 working days of the fifth take 120 weeks
    // plus holidays, so, begun in January 2022, it runs out in spring 2024, between the first
    // window's beginning and the common end. A count taken from the window instead of the start
    // would go on past that.
    const std::vector<ReglaRepeticion> rules{
        rule(1, 0, 1, 0, 0, "2020-02-29 07:15"),
        rule(1, 0, 3, 0, 0, "2020-02-29 07:15", nullptr, 0, true),
        rule(1, 0, 2, 0, 0, "2021-06-05", nullptr, 700, true),
        rule(1, 1, 0, 0, 0, "2022-01-01 18:00"),
        rule(1, 1, 0, 0, 0, "2022-01-01 18:00", nullptr, 600),
        rule(2, 0, 1, 0, 11 * 13, "2020-01-01 12:00", nullptr, 0, true),
        rule(2, 0, 3, 0, 2 * 17, "2019-07-31", nullptr, 80),
        rule(3, 0, 1, 31, 0, "2015-05-31", nullptr, 0, true),
        rule(3, 1, 2, 2, 6, "2015-05-31", nullptr, 50, true),
        rule(4, 0, 1, 0, 0, "2000-02-29", nullptr, 0, true),
        rule(4, 1, 4, 4, 3, "2000-02-29", nullptr, 30),
    };
    const WallTime end = at("2024-06-30 23:59");
    for (const WallTime& from :
         {at("2024-01-02"), at("2024-03-30 07:15"), at("2024-04-02 12:00"), at("2024-05-04")}) {
        for (const ReglaRepeticion& r : rules) {
            QList<WallTime> expected;
            for (const WallTime& date : CalcularRepeticiones(r.inicio, end, r, holidays)) {
                // The expected list comes from a walk over the whole rule, cut at from. Only
                // earlier dates are dropped: the first rule has an occurrence exactly at 30 March
                // 07:15, where one of the windows begins, and it has to stay.
                if (!(date < from)) {
                    expected << date;
                }
            }
            EXPECT_EQ(texts(CalcularRepeticiones(from, end, r, holidays)), texts(expected))
                << "rule " << r.intFrecuencia << "/" << r.intOpcion << " from " << from.toIso().toStdString();
        }
    }
}

// The two optional arguments bound the search: without the first it begins at the rule's start,
// without the second it has no upper limit. From 1 February, day 31 is clamped to 29 February;
// with a limit of 20 February that date is out of reach and there is no answer.
TEST(Calculator, NextOccurrence) {
    const Holidays none;
    const ReglaRepeticion monthly = rule(3, 0, 1, 31, 0, "2024-01-15");
    EXPECT_EQ(SiguienteRepeticion(monthly, std::nullopt, std::nullopt, none)->toIso(), "2024-01-31 00:00:00");
    EXPECT_EQ(SiguienteRepeticion(monthly, at("2024-02-01"), std::nullopt, none)->toIso(),
              "2024-02-29 00:00:00");
    EXPECT_FALSE(SiguienteRepeticion(monthly, at("2024-02-01"), at("2024-02-20"), none));
    // Past the count or the end date there is no next one.
    EXPECT_FALSE(SiguienteRepeticion(rule(1, 0, 1, 0, 0, "2024-01-01", nullptr, 3), at("2024-01-05"),
                                     std::nullopt, none));
    // The end date counts as a whole day, so the 10:00 occurrence of 5 January still belongs to
    // the rule. Asked from 10:01, it has passed and the next would be beyond the end; asked from
    // midnight, it is found.
    EXPECT_FALSE(SiguienteRepeticion(rule(1, 0, 1, 0, 0, "2024-01-01 10:00", "2024-01-05"),
                                     at("2024-01-05 10:01"), std::nullopt, none));
    EXPECT_EQ(SiguienteRepeticion(rule(1, 0, 1, 0, 0, "2024-01-01 10:00", "2024-01-05"), at("2024-01-05"),
                                  std::nullopt, none)
                  ->toIso(),
              "2024-01-05 10:00:00");
    // A rule without a start, and one that can never occur, answer at once.
    ReglaRepeticion noStart = monthly;
    noStart.inicio = {};
    EXPECT_FALSE(SiguienteRepeticion(noStart, std::nullopt, std::nullopt, none));
    EXPECT_FALSE(SiguienteRepeticion(rule(2, 0, 1, 0, 1, "2024-01-01"), std::nullopt, std::nullopt, none));
    // 19 is not among the seven weekday primes, so like 1 it chooses no day, and a search without
    // a limit still has to finish.
    EXPECT_FALSE(SiguienteRepeticion(rule(2, 0, 1, 0, 19, "2024-01-01"), std::nullopt, std::nullopt, none));
    // An open rule far in the past is walked to today.
    EXPECT_EQ(
        SiguienteRepeticion(rule(1, 1, 0, 0, 0, "1990-01-01 09:00"), at("2026-12-12"), std::nullopt, none)
            ->toIso(),
        "2026-12-14 09:00:00");
}

// DiasDelMes gives 0 for a month outside 1 to 12. February covers the century rule as well: 1900
// is not a leap year and 2000 is.
TEST(Calculator, DateHelpers) {
    const struct {
        int month, year, days;
    } months[] = {{2, 2024, 29}, {2, 2023, 28},  {2, 1900, 28}, {2, 2000, 29},
                  {4, 2024, 30}, {12, 2024, 31}, {0, 2024, 0},  {13, 2024, 0}};
    for (const auto& m : months) {
        EXPECT_EQ(DiasDelMes(m.month, m.year), m.days) << m.month << "/" << m.year;
    }
    // A day beyond the month's end is brought back to its last day, 31 April to the 30th, while
    // day 0 or month 13 gives an invalid date.
    EXPECT_EQ(FechaDiaDelMes(31, 4, 2024), QDate(2024, 4, 30));
    EXPECT_EQ(FechaDiaDelMes(29, 2, 2023), QDate(2023, 2, 28));
    EXPECT_FALSE(FechaDiaDelMes(0, 4, 2024).isValid());
    EXPECT_FALSE(FechaDiaDelMes(1, 13, 2024).isValid());
    // 14 January 2024 is a Sunday and still belongs to the week that began on Monday the 8th.
    EXPECT_EQ(LunesDeLaSemana(QDate(2024, 1, 14)), QDate(2024, 1, 8));
    EXPECT_EQ(LunesDeLaSemana(QDate(2024, 1, 8)), QDate(2024, 1, 8));
    EXPECT_EQ(DiferenciaDias(at("2024-03-10"), at("2024-03-04")), 6);
    EXPECT_EQ(DiferenciaDias(at("2024-03-04"), at("2024-03-10")), -6);
    // Half days round to the even number: a difference of 0.5 gives 0 and one of 1.5 gives 2. The
    // 176 years further down, about 64,000 days, are more than a qint16 holds and give 0.
    EXPECT_EQ(DiferenciaDias(at("2024-03-04 12:00"), at("2024-03-04")), 0);
    EXPECT_EQ(DiferenciaDias(at("2024-03-05 12:00"), at("2024-03-04")), 2);
    EXPECT_EQ(DiferenciaDias(at("2200-01-01"), at("2024-01-01")), 0);
    const Holidays holidays({kGoodFriday, QDate(2024, 4, 1)});
    // Friday 29 March and Monday 1 April are both holidays with a weekend between them, so the
    // move goes on to Tuesday the 2nd and keeps the time.
    EXPECT_EQ(SiguienteDiaLaborable(at("2024-03-29 16:30"), holidays).toIso(), "2024-04-02 16:30:00");
    EXPECT_EQ(SiguienteDiaLaborable(at("2024-03-28 16:30"), holidays).toIso(), "2024-03-28 16:30:00");
    // 25 to 28 March and 2 to 5 April make eight working days. 8 April is a Monday and would be a
    // ninth, so only one end of the range is counted, and equal dates give 0.
    EXPECT_EQ(holidays.workingDaysBetween(QDate(2024, 3, 25), QDate(2024, 4, 8)), 8);
    EXPECT_EQ(holidays.workingDaysBetween(QDate(2024, 3, 25), QDate(2024, 3, 25)), 0);
}

TEST(WallTimeText, ReadsAndWritesTheStoredForm) {
    // Where clocks go from 02:00 to 03:00 on that night, 02:30 does not exist. WallTime has to
    // give it back unchanged, without adjusting it to a time zone.
    EXPECT_EQ(WallTime::fromIso(QStringLiteral("2024-03-31 02:30:00")).toIso(), "2024-03-31 02:30:00");
    EXPECT_EQ(WallTime::fromIso(QStringLiteral("2024-03-31 02:30")).toIso(), "2024-03-31 02:30:00");
    EXPECT_EQ(WallTime::fromIso(QStringLiteral("2024-03-31")).toIso(), "2024-03-31 00:00:00");
    EXPECT_EQ(WallTime::fromIso(QStringLiteral("2024-03-31T23:59:59")).toIso(), "2024-03-31 23:59:59");
    // Refused are an empty text, the day-first form, a day that does not exist, an hour above 23
    // and a separator other than a blank or T.
    for (const char* bad : {"", "31/03/2024", "2024-02-30", "2024-03-31 25:00", "2024-03-31x10:00"}) {
        EXPECT_FALSE(WallTime::fromIso(QString::fromLatin1(bad)).isValid()) << bad;
    }
}

} // namespace
} // namespace dovra::Agenda
