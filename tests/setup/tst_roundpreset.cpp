// The round type list of the setup dialog: each World Archery format fills the boxes with
// its row of the README's table, and the boxes stay the operator's.
#include "fakesetupplatform.h"
#include "clocksettings.h"
#include "setupdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct PresetFixture {
    PresetFixture() : m_window(m_setup, m_fakes.platform()) {}

    QLineEdit *box(const char *name) const
    {
        auto *found = m_window.findChild<QLineEdit *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no box %s", name);
        return found;
    }
    QComboBox *roundType() const { return m_window.findChild<QComboBox *>(QStringLiteral("roundTypeComboBox")); }
    QPlainTextEdit *waveNames() const { return m_window.findChild<QPlainTextEdit *>(QStringLiteral("waveNamesEdit")); }

    // As the operator does it: the list takes the focus and the arrow keys walk it.
    void choose(const QString &name) const
    {
        QComboBox *list = roundType();
        const int target = list->findText(name);
        QVERIFY2(target > 0, qPrintable(name));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }

    ClockSettings m_setup;
    FakeSetupPlatform m_fakes;
    SetupDialog m_window;
};

} // namespace

class TestRoundPreset : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void presetFillsTheBoxesWithItsRow_data();
    void presetFillsTheBoxesWithItsRow();
    void boxesStayEditableAndTheFileKeepsOnlyValues();
    void listShowsThePresetTheRecordMatches_data();
    void listShowsThePresetTheRecordMatches();
    void ownWaveNamesSurviveAPresetOfTheirCount();
};

void TestRoundPreset::presetFillsTheBoxesWithItsRow_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("yellow");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("waves");
    QTest::addColumn<int>("oneArrow");
    QTest::addColumn<QString>("waveNames");
    const QString twoWaves = QStringLiteral("AB\nCD");
    const QString oneWave = QStringLiteral("AB");
    QTest::newRow("individual 3 arrows") << QStringLiteral("Individual, 3 arrows (2 min)") << 120 << 30 << 10 << 2 << 40 << twoWaves;
    QTest::newRow("individual 6 arrows") << QStringLiteral("Individual, 6 arrows (4 min)") << 240 << 30 << 10 << 2 << 40 << twoWaves;
    QTest::newRow("team 6 arrows") << QStringLiteral("Team, 6 arrows (2 min)") << 120 << 30 << 10 << 1 << 20 << oneWave;
    QTest::newRow("mixed team 4 arrows") << QStringLiteral("Mixed team, 4 arrows (80 s)") << 80 << 30 << 10 << 1 << 20 << oneWave;
    QTest::newRow("individual shoot-off") << QStringLiteral("Individual shoot-off, 1 arrow (40 s)") << 40 << 30 << 10 << 1 << 40 << oneWave;
    QTest::newRow("team shoot-off") << QStringLiteral("Team shoot-off, 3 arrows (1 min)") << 60 << 30 << 10 << 1 << 20 << oneWave;
    QTest::newRow("mixed team shoot-off") << QStringLiteral("Mixed team shoot-off, 2 arrows (40 s)") << 40 << 30 << 10 << 1 << 20 << oneWave;
}

void TestRoundPreset::presetFillsTheBoxesWithItsRow()
{
    QFETCH(QString, preset);
    QFETCH(int, total);
    QFETCH(int, yellow);
    QFETCH(int, red);
    QFETCH(int, waves);
    QFETCH(int, oneArrow);
    QFETCH(QString, waveNames);
    PresetFixture fixture;
    // Start from values no preset has, so every box must change.
    fixture.m_setup.setTotalShootingTime(90);
    fixture.m_setup.setYellowShootingTime(15);
    fixture.m_setup.setRedPrepareTime(20);
    fixture.m_setup.setNumberOfWaves(3);
    fixture.m_setup.waves() = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    fixture.m_setup.setOneArrowShootingTime(30);
    fixture.m_window.setupToControls();
    QCOMPARE(fixture.roundType()->currentText(), QStringLiteral("Custom"));

    fixture.choose(preset);
    QCOMPARE(fixture.roundType()->currentText(), preset);
    QCOMPARE(fixture.box("totalTimeEdit")->text(), QString::number(total));
    QCOMPARE(fixture.box("yellowTimeEdit")->text(), QString::number(yellow));
    QCOMPARE(fixture.box("redTimeEdit")->text(), QString::number(red));
    QCOMPARE(fixture.box("waveCountEdit")->text(), QString::number(waves));
    QCOMPARE(fixture.box("oneArrowTimeEdit")->text(), QString::number(oneArrow));
    QCOMPARE(fixture.waveNames()->toPlainText(), waveNames);

    fixture.m_window.controlsToSetup();
    QCOMPARE(fixture.m_setup.totalShootingTime(), total);
    QCOMPARE(fixture.m_setup.yellowShootingTime(), yellow);
    QCOMPARE(fixture.m_setup.redPrepareTime(), red);
    QCOMPARE(fixture.m_setup.numberOfWaves(), waves);
    QCOMPARE(fixture.m_setup.oneArrowShootingTime(), oneArrow);
}

void TestRoundPreset::boxesStayEditableAndTheFileKeepsOnlyValues()
{
    PresetFixture fixture;
    fixture.choose(QStringLiteral("Individual, 6 arrows (4 min)"));
    for (const char *name : {"totalTimeEdit", "yellowTimeEdit", "redTimeEdit", "waveCountEdit", "oneArrowTimeEdit"}) {
        QVERIFY2(fixture.box(name)->isEnabled() && !fixture.box(name)->isReadOnly(), name);
    }
    // The operator changes a box after the preset: the list says so, and the typed value counts.
    QLineEdit *total = fixture.box("totalTimeEdit");
    total->selectAll();
    QTest::keyClicks(total, QStringLiteral("200"));
    QCOMPARE(fixture.roundType()->currentText(), QStringLiteral("Custom"));
    fixture.m_window.controlsToSetup();
    QCOMPARE(fixture.m_setup.totalShootingTime(), 200);
    QCOMPARE(fixture.m_setup.yellowShootingTime(), 30);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("round.nclk"));
    fixture.m_setup.saveToFile(fileName);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("TotalTime=200"));
    QVERIFY(!text.contains("Individual"));
    QVERIFY(!text.contains("Preset"));
    QVERIFY(!text.contains("Round"));
}

void TestRoundPreset::listShowsThePresetTheRecordMatches_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("waves");
    QTest::addColumn<int>("oneArrow");
    QTest::addColumn<QString>("shown");
    QTest::newRow("defaults") << 120 << 2 << 40 << QStringLiteral("Individual, 3 arrows (2 min)");
    QTest::newRow("six arrows") << 240 << 2 << 40 << QStringLiteral("Individual, 6 arrows (4 min)");
    QTest::newRow("same times, team arrow") << 40 << 1 << 20 << QStringLiteral("Mixed team shoot-off, 2 arrows (40 s)");
    QTest::newRow("no preset") << 240 << 1 << 40 << QStringLiteral("Custom");
}

void TestRoundPreset::listShowsThePresetTheRecordMatches()
{
    QFETCH(int, total);
    QFETCH(int, waves);
    QFETCH(int, oneArrow);
    QFETCH(QString, shown);
    ClockSettings setup;
    setup.setTotalShootingTime(total);
    setup.setNumberOfWaves(waves);
    setup.setOneArrowShootingTime(oneArrow);
    FakeSetupPlatform fakes;
    SetupDialog window(setup, fakes.platform());
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("roundTypeComboBox"))->currentText(), shown);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("roundTypeLabel"))->text(), QStringLiteral("Round type"));
}

void TestRoundPreset::ownWaveNamesSurviveAPresetOfTheirCount()
{
    PresetFixture fixture;
    fixture.waveNames()->setPlainText(QStringLiteral("ABC\nDEF"));
    fixture.choose(QStringLiteral("Individual, 6 arrows (4 min)"));
    QCOMPARE(fixture.waveNames()->toPlainText(), QStringLiteral("ABC\nDEF"));
    fixture.choose(QStringLiteral("Team, 6 arrows (2 min)"));
    QCOMPARE(fixture.waveNames()->toPlainText(), QStringLiteral("AB"));
}

QTEST_MAIN(TestRoundPreset)
#include "tst_roundpreset.moc"
