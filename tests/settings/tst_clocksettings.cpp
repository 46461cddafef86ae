#include "clocksettings.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestClockSettings : public QObject {
    Q_OBJECT
private slots:
    void newRecordHoldsTheDefaults();
    void settersStoreWhatTheyAreGiven();
    void runPasswordIsRandomNotBuiltIn();
    void randomPasswordsAreStrongAndEasyToType();
};

void TestClockSettings::newRecordHoldsTheDefaults()
{
    const ClockSettings setup;
    QCOMPARE(setup.waves(), QStringList({QStringLiteral("AB"), QStringLiteral("CD")}));
    QCOMPARE(setup.numberOfWaves(), 2);
    QCOMPARE(setup.redPrepareTime(), 10);
    QCOMPARE(setup.yellowShootingTime(), 30);
    QCOMPARE(setup.totalShootingTime(), 120);
    QVERIFY(setup.commercialPath().isEmpty());
    QCOMPARE(setup.enableAdds(), false);
    QCOMPARE(setup.password(), ClockSettings::runPassword());
    QVERIFY(setup.tournamentName().isEmpty());
    QCOMPARE(setup.enableMusic(), false);
    QCOMPARE(setup.enableRemoteControl(), true);
    QCOMPARE(setup.enableWaves(), true);
    QVERIFY(setup.musicDirectories().isEmpty());
    QCOMPARE(setup.oneArrowShootingTime(), 40);
    QCOMPARE(setup.reorderWavesAfterEnd(), true);
    QVERIFY(setup.currentFileName().isEmpty());
}

void TestClockSettings::settersStoreWhatTheyAreGiven()
{
    // The record checks nothing: odd values are the clock's and the dialog's business.
    ClockSettings setup;
    setup.setNumberOfWaves(-5);
    setup.setYellowShootingTime(300);
    setup.setTotalShootingTime(-1);
    QCOMPARE(setup.numberOfWaves(), -5);
    QCOMPARE(setup.yellowShootingTime(), 300);
    QCOMPARE(setup.totalShootingTime(), -1);
}

void TestClockSettings::runPasswordIsRandomNotBuiltIn()
{
    // One password for the whole run, drawn at random: the old built-in one would let anyone
    // on the network pair who has read the manual.
    const ClockSettings first;
    const ClockSettings second;
    QCOMPARE(first.password(), second.password());
    QVERIFY(first.password() != QStringLiteral("QuiverZNB472"));
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z2-9]{4}(-[a-z2-9]{4}){3}$")).match(first.password()).hasMatch());
}

void TestClockSettings::randomPasswordsAreStrongAndEasyToType()
{
    // 16 characters from 32 give 80 bits; no l, o, 0 or 1 to mistake for each other.
    const QRegularExpression shape(QStringLiteral("^[a-km-np-z2-9]{4}(-[a-km-np-z2-9]{4}){3}$"));
    QSet<QString> drawn;
    QSet<QChar> used;
    for (int i = 0; i < 500; ++i) {
        const QString password = ClockSettings::newRandomPassword();
        QVERIFY2(shape.match(password).hasMatch(), qPrintable(password));
        drawn.insert(password);
        for (const QChar c : password)
            used.insert(c);
    }
    QCOMPARE(drawn.size(), 500);
    // Every one of the 32 characters turns up (and the separator): the draw uses them all.
    QCOMPARE(used.size(), 33);
}

QTEST_GUILESS_MAIN(TestClockSettings)
#include "tst_clocksettings.moc"
