#include "uSetupClass.h"

#include <QTest>

class TestSetupClass : public QObject {
    Q_OBJECT
private slots:
    void newRecordHoldsTheDefaults();
    void settersStoreWhatTheyAreGiven();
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
    QCOMPARE(setup.Password(), QStringLiteral("QuiverZNB472"));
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

QTEST_GUILESS_MAIN(TestSetupClass)
#include "tst_uSetupClass.moc"
