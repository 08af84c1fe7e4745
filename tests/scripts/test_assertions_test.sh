#!/usr/bin/env bash
# The check of QtTest's assertions in the test programs on small sources: each case a file's lines and
# whether the check refuses it.
set -uo pipefail
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
expect() { # expect refused|accepted lines...
    local outcome=$1
    shift
    printf '%s\n' "$@" >"$work/caso_test.cpp"
    if "$check" "$work/caso_test.cpp" >/dev/null 2>&1; then got=accepted; else got=refused; fi
    if [ "$got" != "$outcome" ]; then
        echo "expected $outcome, got $got: $*" >&2
        failures=$((failures + 1))
    fi
}

for assertion in 'QTRY_VERIFY_WITH_TIMEOUT(listo, 100);' 'QTRY_COMPARE(a, b);' 'QVERIFY(listo);' \
    'QVERIFY2(listo, "no");' 'QCOMPARE(a, b);' 'QCOMPARE_GE(a, b);' 'QFAIL("no");' 'QSKIP("no");' \
    'QEXPECT_FAIL("", "no", Continue);'; do
    expect refused 'TEST(Caso, Uno) {' "    $assertion" '}'
done
expect accepted 'TEST(Caso, Uno) {' '    EXPECT_TRUE(QTest::qWaitFor([&] { return listo; }, kPatienceMs));' \
    '    QTest::keyClick(caja, Qt::Key_Escape);' '}'
expect accepted '// QVERIFY cannot fail a gtest test.' 'TEST(Caso, Uno) {}'
# A QtTest program of its own may.
expect accepted 'class Caso : public QObject {' '    void uno() { QVERIFY(listo); }' '};' 'QTEST_MAIN(Caso)'

exit $((failures > 0))
