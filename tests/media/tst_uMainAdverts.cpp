// The advert slideshow inside the main window: which stops of the clock show a picture, which
// commands hide it, and that a picture that cannot be loaded leaves the stop itself intact.

#include "TAdvertTestSupport.h"
#include "TMainWindowFixture.h"
#include "uAdvertImage.h"
#include "uSetupClass.h"
#include "ufrmCommercial.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window on fake time with one wave of 1 s preparation and 2 s shooting, adverts on and a
// folder of three pictures a (red), b (green), c (blue) loaded.
class TAdvertWindow : public TMainWindowFixture {
public:
    TAdvertWindow()
    {
        TArcheryTimerSetup &setup = window().SetupObject();
        setup.SetRedPrepareTime(1);
        setup.SetTotalShootingTime(2);
        setup.SetYellowShootingTime(1);
        setup.SetNumberOfWaves(1);
        setup.SetEnableAdds(true);
        window().ApplySetupToClock();
        window().resize(640, 480);
        window().show();
        WriteAdvertPicture(fPictures.filePath(u"a.png"_s), QSize(40, 20), Qt::red);
        WriteAdvertPicture(fPictures.filePath(u"b.png"_s), QSize(40, 20), Qt::green);
        WriteAdvertPicture(fPictures.filePath(u"c.png"_s), QSize(40, 20), Qt::blue);
        window().LoadAdvertFolder(fPictures.path());
    }

    QWidget *timeArea() { return window().findChild<QWidget *>(u"rectTime"_s); }
    TfrmCommercial *frame() { return timeArea()->findChild<TfrmCommercial *>(u"frmCommercial"_s); }
    bool advertShown()
    {
        TfrmCommercial *advert = frame();
        return advert && advert->isVisibleTo(&window()) && advert->geometry() == timeArea()->rect();
    }
    // The colour of the picture in the frame: red a, green b, blue c.
    QColor picture()
    {
        const QImage &bitmap = frame()->Image1()->Bitmap();
        return bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
    }
    void roundRunsOut() { runSeconds(4); }

    QTemporaryDir fPictures;
};

} // namespace

class TestMainAdverts : public QObject {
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

void TestMainAdverts::frameNotPlacedAtStartUp()
{
    TMainWindowFixture fixture;
    QWidget *timeArea = fixture.window().findChild<QWidget *>(u"rectTime"_s);
    QVERIFY(timeArea->findChild<TfrmCommercial *>() == nullptr);
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    const auto frame = std::find_if(topLevels.begin(), topLevels.end(), [](QWidget *aWidget) {
        return qobject_cast<TfrmCommercial *>(aWidget) != nullptr;
    });
    QVERIFY(frame != topLevels.end());
    QVERIFY((*frame)->isHidden());
}

void TestMainAdverts::roundThatRunsOutShowsTheNextPicture()
{
    TAdvertWindow fixture;
    fixture.pressStart();
    fixture.roundRunsOut();
    QCOMPARE(fixture.caption(), u"Start"_s);
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(SameAdvertColour(fixture.picture(), Qt::green));

    fixture.pressStart(); // Start hides the advert
    QVERIFY(!fixture.advertShown());
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(SameAdvertColour(fixture.picture(), Qt::blue));
}

void TestMainAdverts::roundEndedWithGetArrowsMovesOnByOne()
{
    // Every round end moves on by one picture, however the round ended: each sponsor gets a turn.
    TAdvertWindow fixture;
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
        QTRY_VERIFY2(SameAdvertColour(fixture.picture(), expected.at(round)), qPrintable(QString::number(round)));
    }
}

void TestMainAdverts::commandsThatHideTheAdvert_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Start") << u"Start_stop"_s;
    QTest::newRow("single arrows") << u"Act1Arrow"_s;
    QTest::newRow("six single arrows") << u"Act6Arrow"_s;
}

void TestMainAdverts::commandsThatHideTheAdvert()
{
    QFETCH(QString, action);
    TAdvertWindow fixture;
    fixture.pressStart();
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());

    fixture.window().FindAction(action)->trigger();

    QVERIFY(!fixture.advertShown());
    QVERIFY(fixture.frame()->parentWidget() == fixture.timeArea()); // hidden, not removed
}

void TestMainAdverts::advertsOffLeaveTheTimeAreaAlone()
{
    TAdvertWindow fixture;
    fixture.window().SetupObject().SetEnableAdds(false);
    fixture.pressStart();
    fixture.roundRunsOut();
    QCOMPARE(fixture.caption(), u"Start"_s);
    QCoreApplication::processEvents();
    QVERIFY(fixture.frame() == nullptr);

    // Switched on again (the record is read at every stop): the rotation has not moved.
    fixture.window().SetupObject().SetEnableAdds(true);
    fixture.pressStart();
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(SameAdvertColour(fixture.picture(), Qt::green));
}

void TestMainAdverts::unloadablePictureLeavesTheStopIntact()
{
    // A folder of its own, broken before it is loaded: the pictures of the fixture's folder are
    // decoded in advance, and a good b could be ready before it was broken.
    TAdvertWindow fixture;
    QTemporaryDir pictures;
    WriteAdvertPicture(pictures.filePath(u"a.png"_s), QSize(40, 20), Qt::red);
    const QString broken = pictures.filePath(u"b.png"_s);
    QVERIFY(WriteAdvertBytes(broken, QByteArray(100, 'b')));
    WriteAdvertPicture(pictures.filePath(u"c.png"_s), QSize(40, 20), Qt::blue);
    fixture.window().LoadAdvertFolder(pictures.path());
    fixture.pressStart();
    fixture.roundRunsOut();

    // The stop itself ran to its end: three beeps, caption, strip, wave 1.
    QCOMPARE(fixture.fSignals->back(), 3);
    QCOMPARE(fixture.caption(), u"Start"_s);
    QCOMPARE(fixture.clock().CurrentWave(), 1);
    QTRY_COMPARE(fixture.fBox->fErrors, QStringList{u"Loading bitmap failed (%1)."_s.arg(broken)});
    QVERIFY(fixture.frame() == nullptr);

    fixture.pressStart();
    fixture.roundRunsOut();
    QTRY_VERIFY(fixture.advertShown());
    QVERIFY(SameAdvertColour(fixture.picture(), Qt::blue));
    QCOMPARE(fixture.fBox->fErrors.size(), 1);
}

QTEST_MAIN(TestMainAdverts)
#include "tst_uMainAdverts.moc"
