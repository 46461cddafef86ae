// The advert slideshow inside the main window: which stops of the clock show a picture, which
// commands hide it, and that a picture that cannot be loaded leaves the stop itself intact.

#include "advertimage.h"
#include "adverttestsupport.h"
#include "advertwindow.h"
#include "clocksettings.h"
#include "mainwindowfixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window on fake time with one wave of 1 s preparation and 2 s shooting, adverts on and a
// folder of three pictures a (red), b (green), c (blue) loaded.
class AdvertTestWindow : public MainWindowFixture {
public:
    AdvertTestWindow()
    {
        ClockSettings &setup = settings();
        setup.setRedPrepareTime(1);
        setup.setTotalShootingTime(2);
        setup.setYellowShootingTime(1);
        setup.setNumberOfWaves(1);
        setup.setEnableAdds(true);
        program().applySettingsToClock();
        window().resize(640, 480);
        window().show();
        writeAdvertPicture(m_pictures.filePath(u"a.png"_s), QSize(40, 20), Qt::red);
        writeAdvertPicture(m_pictures.filePath(u"b.png"_s), QSize(40, 20), Qt::green);
        writeAdvertPicture(m_pictures.filePath(u"c.png"_s), QSize(40, 20), Qt::blue);
        window().loadAdvertFolder(m_pictures.path());
    }

    QWidget *timeArea() { return window().findChild<QWidget *>(u"timeArea"_s); }
    AdvertWindow *frame() { return timeArea()->findChild<AdvertWindow *>(u"advertWindow"_s); }
    bool advertShown()
    {
        AdvertWindow *advert = frame();
        return advert && advert->isVisibleTo(&window()) && advert->geometry() == timeArea()->rect();
    }
    // The colour of the picture in the frame: red a, green b, blue c.
    QColor picture()
    {
        const QImage &bitmap = frame()->pictureView()->bitmap();
        return bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
    }
    void roundRunsOut() { runSeconds(4); }

    QTemporaryDir m_pictures;
};

} // namespace

class TestMainWindowAdverts : public QObject {
    Q_OBJECT
private slots:
    void frameNotPlacedAtStartUp();
    void roundThatRunsOutShowsTheNextPicture();
    void roundEndedWithGetArrowsMovesOnByOne();
    void commandsThatHideTheAdvert_data();
    void commandsThatHideTheAdvert();
    void advertsOffLeaveTheTimeAreaAlone();
    void unloadablePictureLeavesTheStopIntact();
};

void TestMainWindowAdverts::frameNotPlacedAtStartUp()
{
    MainWindowFixture fixture;
    QWidget *timeArea = fixture.window().findChild<QWidget *>(u"timeArea"_s);
    QVERIFY(timeArea->findChild<AdvertWindow *>() == nullptr);
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    const auto frame = std::find_if(topLevels.begin(), topLevels.end(),
                                    [](QWidget *widget) { return qobject_cast<AdvertWindow *>(widget) != nullptr; });
    QVERIFY(frame != topLevels.end());
    QVERIFY((*frame)->isHidden());
}

void TestMainWindowAdverts::roundThatRunsOutShowsTheNextPicture()
{
    AdvertTestWindow fixture;
    fixture.pressStart();
    fixture.roundRunsOut();
    QCOMPARE(fixture.caption(), u"Start"_s);
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(sameAdvertColour(fixture.picture(), Qt::green));

    fixture.pressStart(); // Start hides the advert
    QVERIFY(!fixture.advertShown());
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(sameAdvertColour(fixture.picture(), Qt::blue));
}

void TestMainWindowAdverts::roundEndedWithGetArrowsMovesOnByOne()
{
    // Every round end moves on by one picture, however the round ended: each sponsor gets a turn.
    AdvertTestWindow fixture;
    const QList<Qt::GlobalColor> expected{Qt::green, Qt::blue, Qt::red, Qt::green};
    for (qsizetype round = 0; round < expected.size(); ++round) {
        fixture.pressStart();
        QCOMPARE(fixture.caption(), u"Get Arrows"_s);
        if (round == 2) {
            fixture.roundRunsOut();
        } else {
            fixture.pressStart(); // ends the last wave
        }
        QCOMPARE(fixture.caption(), u"Start"_s);
        QTRY_VERIFY(fixture.advertShown());
        QTRY_VERIFY2(sameAdvertColour(fixture.picture(), expected.at(round)), qPrintable(QString::number(round)));
    }
}

void TestMainWindowAdverts::commandsThatHideTheAdvert_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Start") << u"startAction"_s;
    QTest::newRow("single arrows") << u"arrows1Action"_s;
    QTest::newRow("six single arrows") << u"arrows6Action"_s;
}

void TestMainWindowAdverts::commandsThatHideTheAdvert()
{
    QFETCH(QString, action);
    AdvertTestWindow fixture;
    fixture.pressStart();
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());

    fixture.window().findAction(action)->trigger();

    QVERIFY(!fixture.advertShown());
    QVERIFY(fixture.frame()->parentWidget() == fixture.timeArea()); // hidden, not removed
}

void TestMainWindowAdverts::advertsOffLeaveTheTimeAreaAlone()
{
    AdvertTestWindow fixture;
    fixture.settings().setEnableAdds(false);
    fixture.pressStart();
    fixture.roundRunsOut();
    QCOMPARE(fixture.caption(), u"Start"_s);
    QCoreApplication::processEvents();
    QVERIFY(fixture.frame() == nullptr);

    // Switched on again (the record is read at every stop): the rotation has not moved.
    fixture.settings().setEnableAdds(true);
    fixture.pressStart();
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(sameAdvertColour(fixture.picture(), Qt::green));
}

void TestMainWindowAdverts::unloadablePictureLeavesTheStopIntact()
{
    // A folder of its own, broken before it is loaded: the pictures of the fixture's folder are
    // decoded in advance, and a good b could be ready before it was broken.
    AdvertTestWindow fixture;
    QTemporaryDir pictures;
    writeAdvertPicture(pictures.filePath(u"a.png"_s), QSize(40, 20), Qt::red);
    const QString broken = pictures.filePath(u"b.png"_s);
    QVERIFY(writeAdvertBytes(broken, QByteArray(100, 'b')));
    writeAdvertPicture(pictures.filePath(u"c.png"_s), QSize(40, 20), Qt::blue);
    fixture.window().loadAdvertFolder(pictures.path());
    fixture.pressStart();
    fixture.roundRunsOut();

    // The stop itself ran to its end: three beeps, caption, strip, wave 1.
    QCOMPARE(fixture.m_signals->back(), 3);
    QCOMPARE(fixture.caption(), u"Start"_s);
    QCOMPARE(fixture.clock().currentWave(), 1);
    QTRY_COMPARE(fixture.m_box->m_errors, QStringList{u"Loading bitmap failed (%1)."_s.arg(broken)});
    QVERIFY(fixture.frame() == nullptr);

    fixture.pressStart();
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(sameAdvertColour(fixture.picture(), Qt::blue));
    QCOMPARE(fixture.m_box->m_errors.size(), 1);
}

QTEST_MAIN(TestMainWindowAdverts)
#include "tst_mainwindowadverts.moc"
