// The advert slideshow: rotation after a folder load, the switch in the settings, the close
// cross, pictures that cannot be loaded, and the background decoding that must never let a
// hidden or replaced picture appear.

#include "TAdvertTestSupport.h"
#include "uAdvertImage.h"
#include "uAdvertSlideshow.h"
#include "uSetupClass.h"
#include "ufrmCommercial.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each picture has its own colour, so the test sees which one is on the frame.
QColor ColourOf(const QString &aFileName)
{
    // The base name alone picks the colour, so a.png and a.jpg are both red. A name missing from
    // the table yields an invalid QColor, so a new test picture needs an entry here first.
    static const QHash<QString, QColor> colours{
        {u"a"_s, Qt::red}, {u"b"_s, Qt::green}, {u"c"_s, Qt::blue}, {u"e"_s, Qt::magenta}};
    return colours.value(QFileInfo(aFileName).baseName());
}

// Holds every decode until the test lets it through.
struct TDecodeGate {
    // Starts with no permits, so the first decode blocks in acquire() until a test releases one.
    // One permit lets exactly one decode through.
    QSemaphore Permits;
    ~TDecodeGate() { Permits.release(1000); }
};

// The main window's side of the slideshow: time area, frame, list, index and settings record.
struct TSlideshowWindow {
    // Without a gate the decodes run freely. A test passes a gate only when it must act while a
    // decode is still under way.
    explicit TSlideshowWindow(std::shared_ptr<TDecodeGate> aGate = {}) : Gate(std::move(aGate))
    {
        // The area is 2:1, like the 64 x 32 and 1200 x 600 pictures, so a scaled picture can fill
        // it. It has to be shown, because Frame.isVisible() is true only when its parent is
        // visible too.
        TimeArea.resize(320, 160);
        TimeArea.show();
        Setup.SetEnableAdds(true);
        TAdvertDecoder decoder = DecodeAdvertPicture;
        if (Gate)
            decoder = [gate = Gate](const QString &aFileName, const QSize &aArea) {
                gate->Permits.acquire();
                return DecodeAdvertPicture(aFileName, aArea);
            };
        // The list, index and setup record belong to this struct and the slideshow works on them
        // directly. That is why the tests can read CurrentCommercial after a call and change Setup
        // between two stops.
        Slideshow =
            std::make_unique<TAdvertSlideshow>(Frame, TimeArea, CommercialList, CurrentCommercial, Setup, decoder);
        Slideshow->SetOnShown([this](const QString &aFileName) { Shown << QFileInfo(aFileName).fileName(); });
        // The recorder is shared by the whole application. Clearing it here keeps the errors of
        // one test out of the counts of the next.
        TErrorRecordingApplication::Instance()->Errors.clear();
    }
    ~TSlideshowWindow()
    {
        // This body runs before the members are destroyed, so a decode still held by the gate can
        // finish while the slideshow is taken down. 1000 is simply more permits than a test here
        // can use up.
        if (Gate)
            Gate->Permits.release(1000);
    }

    // True when neither the picture asked for nor the one decoded ahead is still being worked on.
    // Tests wait for this before they claim that something did not happen.
    bool Settled() const { return !Slideshow->IsPreparing() && !Slideshow->IsPrefetching(); }
    // Visibility alone is not enough: the frame starts without a parent, so it must also sit
    // inside the time area.
    bool Showing() const { return Frame.isVisible() && Frame.parentWidget() == &TimeArea; }
    QColor PictureColour() const
    {
        // Samples the middle pixel, away from borders and scaled edges. Without a bitmap the
        // result is an invalid colour, which lets a test compare "no picture" before and after a
        // call.
        const QImage &bitmap = Frame.Image1()->Bitmap();
        return bitmap.isNull() ? QColor() : bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
    }
    static QStringList Errors() { return TErrorRecordingApplication::Instance()->Errors; }

    QTemporaryDir Dir;
    std::shared_ptr<TDecodeGate> Gate;
    QWidget TimeArea;
    TfrmCommercial Frame;
    QStringList CommercialList;
    int CurrentCommercial = 0;
    TArcheryTimerSetup Setup;
    QStringList Shown;
    // Declared last so that it is destroyed first, while the frame, time area, list and setup
    // record it was given still exist.
    std::unique_ptr<TAdvertSlideshow> Slideshow;
};

// Stops at the first picture that cannot be written. Callers wrap it in QVERIFY, so a disk problem
// is reported as such and not as a wrong rotation.
bool WritePictures(const TSlideshowWindow &aWindow, const QStringList &aNames)
{
    for (const QString &name : aNames)
        if (!WriteAdvertPicture(aWindow.Dir.filePath(name), QSize(64, 32), ColourOf(name)))
            return false;
    return true;
}

} // namespace

class TestAdvertSlideshow : public QObject {
    Q_OBJECT
private slots:
    void rotationAfterLoad_data();
    void rotationAfterLoad();
    void roundEndedWithStartMovesOnByTwo_data();
    void roundEndedWithStartMovesOnByTwo();
    void advertsOffOrNoPictures_data();
    void advertsOffOrNoPictures();
    void missingFolderKeepsPicturesAndRestarts();
    void closeCrossHidesUntilNextStop();
    void hiddenBeforeDecodedNeverAppears_data();
    void hiddenBeforeDecodedNeverAppears();
    void unloadablePicture_data();
    void unloadablePicture();
    void loadErrorToItsHandler();
    void pictureChangedAfterPreparing();
    void sharperPictureAfterTheWindowGrows();
};

void TestAdvertSlideshow::rotationAfterLoad_data()
{
    // The index moves before the picture is chosen, so the first stop after a load shows the
    // second picture: with three pictures 0 becomes 1, which is b. With a single picture the step
    // wraps back to 0 and a appears each time.
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("A") << QStringList{u"a.png"_s} << QStringList{u"a.png"_s, u"a.png"_s, u"a.png"_s, u"a.png"_s};
    QTest::newRow("A, B") << QStringList{u"a.png"_s, u"b.png"_s}
                          << QStringList{u"b.png"_s, u"a.png"_s, u"b.png"_s, u"a.png"_s};
    QTest::newRow("A, B, C") << QStringList{u"a.png"_s, u"b.png"_s, u"c.png"_s}
                             << QStringList{u"b.png"_s, u"c.png"_s, u"a.png"_s, u"b.png"_s};
}

void TestAdvertSlideshow::rotationAfterLoad()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, shown);
    TSlideshowWindow window;
    QVERIFY(WritePictures(window, pictures));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    QCOMPARE(window.CommercialList.size(), pictures.size());
    QCOMPARE(window.CurrentCommercial, 0);
    // Loading only fills the list and sets the index; no picture appears until the first stop.
    QVERIFY(!window.Showing());

    for (qsizetype stop = 0; stop < shown.size(); ++stop) {
        window.Slideshow->ShowNextAdvert(); // the clock has stopped
        // The index has already moved when ShowNextAdvert() returns, while the picture may arrive
        // later from the decoder. So the index is compared at once and the Shown list is waited
        // for.
        QCOMPARE(window.CurrentCommercial, pictures.indexOf(shown.at(stop)));
        QTRY_COMPARE(window.Shown.size(), stop + 1);
        QCOMPARE(window.Shown.last(), shown.at(stop));
        QVERIFY(window.Showing());
        QCOMPARE(window.Frame.geometry(), window.TimeArea.rect());
        QVERIFY(SameAdvertColour(window.PictureColour(), ColourOf(shown.at(stop))));
        window.Slideshow->HideAdvert(); // the next start
        QVERIFY(!window.Frame.isVisible());
    }
    QVERIFY(window.Errors().isEmpty());
}

void TestAdvertSlideshow::roundEndedWithStartMovesOnByTwo_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("prepared");
    // Two calls per stop move the index by two. With three pictures 0 goes over 1 to 2 (c), and
    // the next stop goes over 0 to 1 (b). With two pictures 0 goes over 1 back to 0, so a returns
    // each time.
    QTest::newRow("A, B, C: C, then B; the pictures between never appear")
        << QStringList{u"a.png"_s, u"b.png"_s, u"c.png"_s} << QStringList{u"c.png"_s, u"b.png"_s} << true;
    QTest::newRow("A, B: the same picture comes back")
        << QStringList{u"a.png"_s, u"b.png"_s} << QStringList{u"a.png"_s, u"a.png"_s} << true;
    QTest::newRow("A, B, C right after the load, nothing decoded ahead")
        << QStringList{u"a.png"_s, u"b.png"_s, u"c.png"_s} << QStringList{u"c.png"_s, u"b.png"_s} << false;
}

void TestAdvertSlideshow::roundEndedWithStartMovesOnByTwo()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, shown);
    QFETCH(bool, prepared);
    TSlideshowWindow window;
    QVERIFY(WritePictures(window, pictures));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());

    for (qsizetype stop = 0; stop < shown.size(); ++stop) {
        // Once settled, the next picture is already decoded ahead, which is the case where the
        // first of the two calls could put it on the frame too early. The unprepared row skips the
        // wait and covers the slower path.
        if (prepared)
            QTRY_VERIFY(window.Settled());
        // Once from the stopped reaction, once from the start command, in the same command.
        window.Slideshow->ShowNextAdvert();
        window.Slideshow->ShowNextAdvert();
        QTRY_VERIFY(!window.Slideshow->IsPreparing());
        // Compares the whole history and not just the last entry: a picture that flashed up
        // between the two calls would leave an extra name in Shown.
        QCOMPARE(window.Shown, shown.mid(0, stop + 1));
        QVERIFY(window.Showing());
        QVERIFY(SameAdvertColour(window.PictureColour(), ColourOf(shown.at(stop))));
        window.Slideshow->HideAdvert();
    }
}

void TestAdvertSlideshow::advertsOffOrNoPictures_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<bool>("alreadyShowing");
    QTest::newRow("adverts off") << false << false << false;
    QTest::newRow("adverts off while a picture shows: it stays") << false << false << true;
    QTest::newRow("empty list") << true << true << false;
}

void TestAdvertSlideshow::advertsOffOrNoPictures()
{
    QFETCH(bool, enabled);
    QFETCH(bool, emptyList);
    QFETCH(bool, alreadyShowing);
    TSlideshowWindow window;
    QVERIFY(WritePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    if (!emptyList)
        window.Slideshow->LoadAdvertFolder(window.Dir.path());
    if (alreadyShowing) {
        window.Slideshow->ShowNextAdvert();
        QTRY_VERIFY(window.Showing());
    }
    // Taken after the optional first stop, so it is 1 when b already shows and 0 otherwise. The
    // later comparison proves that a stop with adverts off, or with an empty list, does not use up
    // a turn.
    const int index = window.CurrentCommercial;
    const QColor colour = window.PictureColour();
    // Changed after the slideshow was built and perhaps after a picture was shown, so the switch
    // has to be read at the stop itself.
    window.Setup.SetEnableAdds(enabled);

    window.Slideshow->ShowNextAdvert();
    // Gives a wrongly started decode time to finish; without the wait its picture would arrive
    // after the checks.
    QTRY_VERIFY(window.Settled());

    QCOMPARE(window.CurrentCommercial, index);
    QCOMPARE(window.Shown.size(), alreadyShowing ? 1 : 0);
    QCOMPARE(window.Showing(), alreadyShowing);
    QCOMPARE(window.PictureColour(), colour);
    // The frame gets its parent only when a picture is first shown, so without one it must still
    // be outside the time area.
    if (!alreadyShowing)
        QVERIFY(window.Frame.parentWidget() == nullptr);
}

void TestAdvertSlideshow::missingFolderKeepsPicturesAndRestarts()
{
    TSlideshowWindow window;
    QVERIFY(WritePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    // Two stops bring the index to 2, so the restart at 0 below is a visible change.
    window.Slideshow->ShowNextAdvert();
    window.Slideshow->ShowNextAdvert();
    QTRY_COMPARE(window.Shown, QStringList{u"c.png"_s});
    const QStringList pictures = window.CommercialList;

    window.Slideshow->LoadAdvertFolder(window.Dir.filePath(u"no such folder"_s));

    QCOMPARE(window.CommercialList, pictures);
    QCOMPARE(window.CurrentCommercial, 0);
    QVERIFY(window.Showing()); // loading a folder does not hide a picture that shows
    // From the reset index 0 the next stop reaches 1 and shows b. Had the index stayed at 2, the
    // step would have wrapped to 0 and shown a.
    window.Slideshow->ShowNextAdvert();
    QTRY_COMPARE(window.Shown, (QStringList{u"c.png"_s, u"b.png"_s}));
}

void TestAdvertSlideshow::closeCrossHidesUntilNextStop()
{
    TSlideshowWindow window;
    QVERIFY(WritePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    window.Slideshow->ShowNextAdvert();
    QTRY_VERIFY(window.Showing());

    // The click goes to Image2, the close cross, as a real mouse event, so the frame's own wiring
    // is tested along with the slideshow.
    QTest::mouseClick(window.Frame.Image2(), Qt::LeftButton, {}, QPoint(25, 25));

    QVERIFY(!window.Frame.isVisible());
    // Closing only hides the frame: it stays in the time area with b still loaded, and the index
    // does not move. The next stop therefore continues with c and does not repeat b.
    QCOMPARE(window.Frame.parentWidget(), &window.TimeArea);
    QVERIFY(SameAdvertColour(window.PictureColour(), Qt::green));
    QCOMPARE(window.CurrentCommercial, 1);

    window.Slideshow->ShowNextAdvert();
    QTRY_VERIFY(window.Showing());
    QCOMPARE(window.Shown, (QStringList{u"b.png"_s, u"c.png"_s}));
}

void TestAdvertSlideshow::hiddenBeforeDecodedNeverAppears_data()
{
    QTest::addColumn<bool>("byCloseCross");
    QTest::newRow("HideAdvert (start, single arrows)") << false;
    QTest::newRow("close cross over the previous picture") << true;
}

void TestAdvertSlideshow::hiddenBeforeDecodedNeverAppears()
{
    QFETCH(bool, byCloseCross);
    // The gate makes the timing certain: the hide always comes before the decode ends, however
    // fast the machine is.
    TSlideshowWindow window(std::make_shared<TDecodeGate>());
    QVERIFY(WritePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    if (byCloseCross) {
        // One permit is enough for b only. The decode of c then waits at the gate, so b is still
        // on the frame when c is asked for.
        window.Gate->Permits.release(1); // b
        window.Slideshow->ShowNextAdvert();
        QTRY_VERIFY(window.Showing());
    }

    window.Slideshow->ShowNextAdvert(); // c (or b), held back by the gate
    if (byCloseCross)
        QTest::mouseClick(window.Frame.Image2(), Qt::LeftButton, {}, QPoint(25, 25));
    else
        window.Slideshow->HideAdvert();
    // Enough permits for the held decode and for those that follow, so the last stop of this test
    // is not blocked.
    window.Gate->Permits.release(10);

    // The late result has to arrive before the checks, or they would pass merely because the
    // decode was still running.
    QTRY_VERIFY(window.Settled());
    QVERIFY(!window.Frame.isVisible());
    QCOMPARE(window.Shown.size(), byCloseCross ? 1 : 0);
    QVERIFY(window.Errors().isEmpty());
    // The next stop shows the picture after the one that never appeared.
    window.Slideshow->ShowNextAdvert();
    // The hidden picture has used its turn. In the first row b is dropped at index 1 and c
    // follows; in the close cross row c is dropped at index 2 and the step wraps to a.
    QTRY_VERIFY(window.Showing());
    QCOMPARE(window.Shown.last(), byCloseCross ? u"a.png"_s : u"c.png"_s);
}

void TestAdvertSlideshow::unloadablePicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("showingBefore");
    QTest::newRow("garbage bytes named .jpg, over a showing picture") << u"garbage"_s << true;
    QTest::newRow("garbage bytes named .jpg, frame hidden") << u"garbage"_s << false;
    QTest::newRow("deleted after it was decoded ahead") << u"deleted"_s << true;
    QTest::newRow("replaced by a folder") << u"folder"_s << true;
    QTest::newRow("replaced by a FIFO") << u"fifo"_s << true;
    // Only the header is written. Decoded at four bytes a pixel, such a picture would need about
    // 40 GB, so it has to be refused from its declared size.
    QTest::newRow("PNG declaring 100000 x 100000 pixels") << u"huge"_s << true;
}

void TestAdvertSlideshow::unloadablePicture()
{
    QFETCH(QString, kind);
    QFETCH(bool, showingBefore);
    TSlideshowWindow window;
    // All JPEG, so that the list order is a, b, e.
    QVERIFY(WritePictures(window, {u"a.jpg"_s, u"b.jpg"_s, u"e.jpg"_s}));
    const QString bad = window.Dir.filePath(u"e.jpg"_s);
    // These two kinds are broken before the load, so decoding ahead already meets the bad file.
    // The other kinds are broken only after a good decode.
    if (kind == u"garbage"_s)
        QVERIFY(WriteAdvertBytes(bad, QByteArray(2048, '\x13')));
    else if (kind == u"huge"_s)
        QVERIFY(WriteAdvertBytes(bad, AdvertPngHeaderOnly(100000, 100000)));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    window.Slideshow->ShowNextAdvert(); // b
    QTRY_VERIFY(window.Showing());
    // For the deleted, folder and FIFO rows this wait is essential: the good e.jpg must be decoded
    // before it disappears, to show that the outdated result is not used.
    QTRY_VERIFY(window.Settled()); // e.jpg decoded ahead
    if (kind != u"garbage"_s && kind != u"huge"_s)
        QVERIFY(QFile::remove(bad));
    if (kind == u"folder"_s)
        QVERIFY(QDir(window.Dir.path()).mkdir(u"e.jpg"_s));
    else if (kind == u"fifo"_s)
        QVERIFY(MakeAdvertFifo(bad));
    if (!showingBefore)
        window.Slideshow->HideAdvert();

    window.Slideshow->ShowNextAdvert(); // e.jpg

    // The index moves to the bad picture even though it cannot be shown. This lets the following
    // stop get past it instead of failing on the same file again.
    QCOMPARE(window.CurrentCommercial, 2);
    QTRY_COMPARE(window.Errors(), QStringList{u"Loading bitmap failed (%1)."_s.arg(bad)});
    QTRY_VERIFY(window.Settled());
    // Delivers anything still queued, so a second report of the same failure would be counted by
    // the next line.
    QCoreApplication::processEvents();
    QCOMPARE(window.Errors().size(), 1); // exactly once
    QCOMPARE(window.CurrentCommercial, 2);
    // A failure leaves the frame as it was: a visible b stays visible, and a hidden frame is not
    // brought back. In both cases the bitmap is still the green one.
    QCOMPARE(window.Frame.isVisible(), showingBefore);
    QCOMPARE(window.Frame.parentWidget(), &window.TimeArea);
    QVERIFY(SameAdvertColour(window.PictureColour(), Qt::green));
    QCOMPARE(window.Shown, QStringList{u"b.jpg"_s});

    window.Slideshow->ShowNextAdvert(); // moves on to the following picture
    QTRY_COMPARE(window.Shown, (QStringList{u"b.jpg"_s, u"a.jpg"_s}));
    QVERIFY(window.Showing());
    QCOMPARE(window.Errors().size(), 1);
}

void TestAdvertSlideshow::loadErrorToItsHandler()
{
    TSlideshowWindow window;
    QVERIFY(WriteAdvertBytes(window.Dir.filePath(u"a.jpg"_s), QByteArray(300, 'j')));
    QStringList handled;
    // With a handler set, the error text goes there and the application's recorder stays empty.
    // The other tests set no handler and find the text in the recorder.
    window.Slideshow->SetOnLoadError([&](const QString &aText) { handled << aText; });
    window.Slideshow->LoadAdvertFolder(window.Dir.path());

    window.Slideshow->ShowNextAdvert();

    const QStringList expected{u"Loading bitmap failed (%1)."_s.arg(window.Dir.filePath(u"a.jpg"_s))};
    // The only picture is broken, so the stop at index 0 wraps to the same file. The text must
    // still arrive exactly once, which the second comparison confirms after the slideshow has
    // settled.
    QTRY_COMPARE(handled, expected);
    QTRY_VERIFY(window.Settled());
    QCoreApplication::processEvents();
    QCOMPARE(handled, expected);
    QVERIFY(window.Errors().isEmpty()); // handled, not thrown
    QVERIFY(!window.Showing());
}

void TestAdvertSlideshow::pictureChangedAfterPreparing()
{
    TSlideshowWindow window;
    QVERIFY(WritePictures(window, {u"a.png"_s, u"b.png"_s}));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    QTRY_VERIFY(window.Settled()); // b decoded ahead
    const QString fileName = window.Dir.filePath(u"b.png"_s);
    // Same name and same dimensions, so only the content and the file time tell the new picture
    // from the one decoded ahead.
    QVERIFY(WriteAdvertPicture(fileName, QSize(64, 32), Qt::cyan));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The rewrite may fall within the time resolution of the file system, so the modification time
    // is moved a minute ahead to make it differ for certain. Qt needs the file open for this, and
    // ReadWrite does not truncate it.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    window.Slideshow->ShowNextAdvert();
    QTRY_VERIFY(window.Showing());
    QTRY_VERIFY(window.Settled());
    QVERIFY(SameAdvertColour(window.PictureColour(), Qt::cyan));
    QCOMPARE(window.Shown, QStringList{u"b.png"_s});
}

void TestAdvertSlideshow::sharperPictureAfterTheWindowGrows()
{
    TSlideshowWindow window;
    // Larger than both sizes of the time area, so each decode has to scale down and the bitmap
    // width tells which area it was made for.
    QVERIFY(WriteAdvertPicture(window.Dir.filePath(u"a.png"_s), QSize(1200, 600), Qt::red));
    window.Slideshow->LoadAdvertFolder(window.Dir.path());
    window.Slideshow->ShowNextAdvert();
    QTRY_VERIFY(window.Showing());
    const qreal ratio = window.TimeArea.devicePixelRatioF();
    // The bitmap is measured in device pixels: at a ratio of 2 the 320 wide area needs 640 pixels.
    QCOMPARE(window.Frame.Image1()->Bitmap().width(), qRound(320 * ratio));

    window.TimeArea.resize(640, 320);

    QCOMPARE(window.Frame.geometry(), QRect(0, 0, 640, 320));
    // The frame follows the resize at once, but the sharper bitmap needs a new decode and is
    // waited for. Until then the old one stays on the frame.
    QTRY_COMPARE(window.Frame.Image1()->Bitmap().width(), qRound(640 * ratio));
    QVERIFY(window.Showing());
    // The repeated decode reports the same picture as shown once more, hence two entries after a
    // single stop.
    QCOMPARE(window.Shown.size(), 2);
    QCOMPARE(window.CurrentCommercial, 0);
}

NOCKLINE_ADVERT_TEST_MAIN(TestAdvertSlideshow)
#include "tst_uAdvertSlideshow.moc"
