#include "uSetupClass.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestSetupClass : public QObject {
    Q_OBJECT
private slots:
    void newRecordHoldsTheDefaults();
    void settersStoreWhatTheyAreGiven();
    void runPasswordIsRandomNotBuiltIn();
    void randomPasswordsAreStrongAndEasyToType();
};

void TestSetupClass::newRecordHoldsTheDefaults()
{
    const TArcheryTimerSetup setup;
    QCOMPARE(setup.Waves(), QStringList({QStringLiteral("AB"), QStringLiteral("CD")}));
    QCOMPARE(setup.NumberOfWaves(), 2);
    QCOMPARE(setup.RedPrepareTime(), 10);
    QCOMPARE(setup.YellowShootingTime(), 30);
    QCOMPARE(setup.TotalShootingTime(), 120);
    QVERIFY(setup.CommercialPath().isEmpty());
    QCOMPARE(setup.EnableAdds(), false);
    QCOMPARE(setup.Password(), TArcheryTimerSetup::RunPassword());
    QVERIFY(setup.TournamentName().isEmpty());
    QCOMPARE(setup.EnableMusic(), false);
    QCOMPARE(setup.EnableRemoteControl(), true);
    QCOMPARE(setup.EnableWaves(), true);
    QVERIFY(setup.MusicDirectories().isEmpty());
    QCOMPARE(setup.OneArrowShootingTime(), 40);
    QCOMPARE(setup.ReorderWavesAfterEnd(), true);
    QVERIFY(setup.CurrentFileName().isEmpty());
}

void TestSetupClass::settersStoreWhatTheyAreGiven()
{
    // The record checks nothing: odd values are the clock's and the dialog's business.
    TArcheryTimerSetup setup;
    setup.SetNumberOfWaves(-5);
    setup.SetYellowShootingTime(300);
    setup.SetTotalShootingTime(-1);
    QCOMPARE(setup.NumberOfWaves(), -5);
    QCOMPARE(setup.YellowShootingTime(), 300);
    QCOMPARE(setup.TotalShootingTime(), -1);
}

void TestSetupClass::runPasswordIsRandomNotBuiltIn()
{
    // One password for the whole run, drawn at random: the old built-in one would let anyone
    // on the network pair who has read the manual.
    const TArcheryTimerSetup first;
    const TArcheryTimerSetup second;
    QCOMPARE(first.Password(), second.Password());
    QVERIFY(first.Password() != QStringLiteral("QuiverZNB472"));
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z2-9]{4}(-[a-z2-9]{4}){3}$")).match(first.Password()).hasMatch());
}

void TestSetupClass::randomPasswordsAreStrongAndEasyToType()
{
    // 16 characters from 32 give 80 bits; no l, o, 0 or 1 to mistake for each other.
    const QRegularExpression shape(QStringLiteral("^[a-km-np-z2-9]{4}(-[a-km-np-z2-9]{4}){3}$"));
    QSet<QString> drawn;
    QSet<QChar> used;
    for (int i = 0; i < 500; ++i) {
        const QString password = TArcheryTimerSetup::NewRandomPassword();
        QVERIFY2(shape.match(password).hasMatch(), qPrintable(password));
        drawn.insert(password);
        for (const QChar c : password)
            used.insert(c);
    }
    QCOMPARE(drawn.size(), 500);
    // Every one of the 32 characters turns up (and the separator): the draw uses them all.
    QCOMPARE(used.size(), 33);
}

QTEST_GUILESS_MAIN(TestSetupClass)
#include "tst_uSetupClass.moc"
