/*
 * Pins which texts tryStrToIntStrict() and strToIntStrict() take as a 32-bit integer and which
 * they refuse. One table lists accepted texts with their values and runs them through both
 * functions. The other lists refused texts and checks that the caller's variable keeps its earlier
 * value. A last case checks the message of the throwing form.
 */
#include "archeryerror.h"
#include "strictint.h"

#include <QTest>

class TestStrictInt : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void refusesWithoutTouchingTheValue_data();
    void refusesWithoutTouchingTheValue();
    void throwingFormNamesTheText();
};

void TestStrictInt::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QStringLiteral("15") << 15;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("minus zero") << QStringLiteral("-0") << 0;
    QTest::newRow("leading blanks") << QStringLiteral("   15") << 15;
    QTest::newRow("leading tab") << QStringLiteral("\t15") << 15;
    QTest::newRow("plus sign") << QStringLiteral("+15") << 15;
    QTest::newRow("minus sign after blanks") << QStringLiteral("  -15") << -15;
    // 25 digits, yet the value is 15: the range is judged by value, not by the number of digits.
    QTest::newRow("leading zeros beyond 32 bits of digits") << QStringLiteral("0000000000000000000000015") << 15;
    QTest::newRow("dollar hex") << QStringLiteral("$0F") << 15;
    QTest::newRow("x hex") << QStringLiteral("x0F") << 15;
    QTest::newRow("X hex") << QStringLiteral("X0f") << 15;
    QTest::newRow("0x hex") << QStringLiteral("0x0F") << 15;
    QTest::newRow("0X hex mixed case digits") << QStringLiteral("0XfF") << 255;
    QTest::newRow("negative hex") << QStringLiteral("-$0F") << -15;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
    // 2147483648 does not fit an int, so the smallest value is built as -2147483647 - 1.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("largest hex") << QStringLiteral("$7FFFFFFF") << 2147483647;
    // A magnitude of 0x80000000 is allowed with a minus sign only. The same digits without it are
    // among the refused texts.
    QTest::newRow("smallest hex") << QStringLiteral("-0x80000000") << int(-2147483647 - 1);
}

void TestStrictInt::parses()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // 12345 is no row's expected value, so a call that returns true without storing a result is
    // noticed.
    int value = 12345;
    QVERIFY(tryStrToIntStrict(text, value));
    QCOMPARE(value, expected);
    QCOMPARE(strToIntStrict(text), expected);
}

void TestStrictInt::refusesWithoutTouchingTheValue_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << QStringLiteral("   ");
    QTest::newRow("sign only") << QStringLiteral("-");
    QTest::newRow("dollar only") << QStringLiteral("$");
    QTest::newRow("0x only") << QStringLiteral("0x");
    // Blanks are accepted in front of the number but not after it.
    QTest::newRow("trailing blank") << QStringLiteral("15 ");
    QTest::newRow("unit after digits") << QStringLiteral("15s");
    QTest::newRow("word") << QStringLiteral("abc");
    QTest::newRow("boolean word") << QStringLiteral("true");
    QTest::newRow("blank after sign") << QStringLiteral("- 5");
    // One sign at most, and it stands before the hex prefix, as the next row shows.
    QTest::newRow("two signs") << QStringLiteral("+-5");
    QTest::newRow("sign after hex prefix") << QStringLiteral("0x-5");
    QTest::newRow("decimal point") << QStringLiteral("1.5");
    QTest::newRow("thousands separator") << QStringLiteral("1,000");
    QTest::newRow("hex digit without prefix") << QStringLiteral("1F");
    QTest::newRow("hex letter beyond F") << QStringLiteral("$1G");
    QTest::newRow("two hex prefixes") << QStringLiteral("$0x1");
    // Unicode counts these characters as digits, so a test such as QChar::isDigit() would let them
    // through. Only ASCII digits are meant.
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF15");
    QTest::newRow("one above largest") << QStringLiteral("2147483648");
    QTest::newRow("one below smallest") << QStringLiteral("-2147483649");
    // 0x80000000 is 2147483648, one above the largest int. Read as a 32-bit pattern it would turn
    // negative, and the next row would become -1.
    QTest::newRow("hex above largest, not wrapped") << QStringLiteral("$80000000");
    QTest::newRow("all ones hex, not -1") << QStringLiteral("$FFFFFFFF");
    QTest::newRow("far too many digits") << QStringLiteral("99999999999999999999999999999");
}

void TestStrictInt::refusesWithoutTouchingTheValue()
{
    QFETCH(QString, text);
    int value = 12345;
    QVERIFY(!tryStrToIntStrict(text, value));
    // Callers can put a default into the variable first and rely on it after a refusal.
    QCOMPARE(value, 12345);
}

void TestStrictInt::throwingFormNamesTheText()
{
    try {
        strToIntStrict(QStringLiteral("15s"));
        // Reached only when nothing was thrown. Without it the test would pass silently in that
        // case.
        QFAIL("no error for 15s");
    } catch (const ArcheryError &e) {
        // The message quotes the refused text unchanged.
        QCOMPARE(e.message(), QStringLiteral("'15s' is not a valid integer value"));
    }
}

QTEST_GUILESS_MAIN(TestStrictInt)
#include "tst_strictint.moc"
