// The advert slideshow: rotation after a folder load, the switch in the settings, the close
// cross, pictures that cannot be loaded, and the background decoding that must never let a
// hidden or replaced picture appear.

#include "advertimage.h"
#include "advertslideshow.h"
#include "adverttestsupport.h"
#include "advertwindow.h"
#include "clocksettings.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each picture has its own colour, so the test sees which one is on the frame.
QColor colourOf(const QString &fileName)
{
    static const QHash<QString, QColor> colours{
        {u"a"_s, Qt::red}, {u"b"_s, Qt::green}, {u"c"_s, Qt::blue}, {u"e"_s, Qt::magenta}};
    return colours.value(QFileInfo(fileName).baseName());
}

// Holds every decode until the test lets it through.
struct DecodeGate {
    QSemaphore permits;
    ~DecodeGate() { permits.release(1000); }
};

// How the fixture's pictures are decoded.
enum class Decoding {
    Background, // on the slideshow's thread, as in the program
    AtOnce,     // finished before the slideshow gets the decode back, as a missing file may be
};

// The main window's side of the slideshow: time area, frame, list, index and settings record.
struct SlideshowWindow {
    explicit SlideshowWindow(std::shared_ptr<DecodeGate> decodeGate = {}, Decoding decoding = Decoding::Background)
        : gate(std::move(decodeGate))
    {
        timeArea.resize(320, 160);
        timeArea.show();
        setup.setEnableAdds(true);
        AdvertDecoder decoder = decodeAdvertPicture;
        if (gate)
            decoder = [gate = gate](const QString &fileName, const QSize &area) {
                gate->permits.acquire();
                return decodeAdvertPicture(fileName, area);
            };
        slideshow =
            std::make_unique<AdvertSlideshow>(frame, timeArea, commercialList, currentCommercial, setup, decoder);
        if (decoding == Decoding::AtOnce)
            slideshow->setDecodeRunner([](const QString &fileName, const QSize &area) {
                return QtFuture::makeReadyFuture(decodeAdvertPicture(fileName, area));
            });
        slideshow->setOnShown([this](const QString &fileName) { shown << QFileInfo(fileName).fileName(); });
        ErrorRecordingApplication::instance()->errors.clear();
    }
    ~SlideshowWindow()
    {
        if (gate)
            gate->permits.release(1000);
    }

    bool settled() const { return !slideshow->isPreparing() && !slideshow->isPrefetching(); }
    bool showing() const { return frame.isVisible() && frame.parentWidget() == &timeArea; }
    QColor pictureColour() const
    {
        const QImage &bitmap = frame.pictureView()->bitmap();
        return bitmap.isNull() ? QColor() : bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
    }
    static QStringList errors() { return ErrorRecordingApplication::instance()->errors; }

    QTemporaryDir dir;
    std::shared_ptr<DecodeGate> gate;
    QWidget timeArea;
    AdvertWindow frame;
    QStringList commercialList;
    int currentCommercial = 0;
    ClockSettings setup;
    QStringList shown;
    std::unique_ptr<AdvertSlideshow> slideshow;
};

bool writePictures(const SlideshowWindow &window, const QStringList &names)
{
    for (const QString &name : names)
        if (!writeAdvertPicture(window.dir.filePath(name), QSize(64, 32), colourOf(name)))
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
    void nextPictureReplacesTheShownOne_data();
    void nextPictureReplacesTheShownOne();
    void twoStepsInOneCommand_data();
    void twoStepsInOneCommand();
    void loadErrorToItsHandler();
    void pictureChangedAfterPreparing();
    void sharperPictureAfterTheWindowGrows();
};

void TestAdvertSlideshow::rotationAfterLoad_data()
{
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
    SlideshowWindow window;
    QVERIFY(writePictures(window, pictures));
    window.slideshow->loadAdvertFolder(window.dir.path());
    QCOMPARE(window.commercialList.size(), pictures.size());
    QCOMPARE(window.currentCommercial, 0);
    QVERIFY(!window.showing());

    for (qsizetype stop = 0; stop < shown.size(); ++stop) {
        window.slideshow->showNextAdvert(); // the clock has stopped
        QCOMPARE(window.currentCommercial, pictures.indexOf(shown.at(stop)));
        QTRY_COMPARE(window.shown.size(), stop + 1);
        QCOMPARE(window.shown.last(), shown.at(stop));
        QVERIFY(window.showing());
        QCOMPARE(window.frame.geometry(), window.timeArea.rect());
        QVERIFY(sameAdvertColour(window.pictureColour(), colourOf(shown.at(stop))));
        window.slideshow->hideAdvert(); // the next start
        QVERIFY(!window.frame.isVisible());
    }
    QVERIFY(window.errors().isEmpty());
}

void TestAdvertSlideshow::roundEndedWithStartMovesOnByTwo_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("prepared");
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
    SlideshowWindow window;
    QVERIFY(writePictures(window, pictures));
    window.slideshow->loadAdvertFolder(window.dir.path());

    for (qsizetype stop = 0; stop < shown.size(); ++stop) {
        if (prepared)
            QTRY_VERIFY(window.settled());
        // Once from the stopped reaction, once from the start command, in the same command.
        window.slideshow->showNextAdvert();
        window.slideshow->showNextAdvert();
        QTRY_VERIFY(!window.slideshow->isPreparing());
        QCOMPARE(window.shown, shown.mid(0, stop + 1));
        QVERIFY(window.showing());
        QVERIFY(sameAdvertColour(window.pictureColour(), colourOf(shown.at(stop))));
        window.slideshow->hideAdvert();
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
    SlideshowWindow window;
    QVERIFY(writePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    if (!emptyList)
        window.slideshow->loadAdvertFolder(window.dir.path());
    if (alreadyShowing) {
        window.slideshow->showNextAdvert();
        QTRY_VERIFY(window.showing());
    }
    const int index = window.currentCommercial;
    const QColor colour = window.pictureColour();
    window.setup.setEnableAdds(enabled);

    window.slideshow->showNextAdvert();
    QTRY_VERIFY(window.settled());

    QCOMPARE(window.currentCommercial, index);
    QCOMPARE(window.shown.size(), alreadyShowing ? 1 : 0);
    QCOMPARE(window.showing(), alreadyShowing);
    QCOMPARE(window.pictureColour(), colour);
    if (!alreadyShowing)
        QVERIFY(window.frame.parentWidget() == nullptr);
}

void TestAdvertSlideshow::missingFolderKeepsPicturesAndRestarts()
{
    SlideshowWindow window;
    QVERIFY(writePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    window.slideshow->loadAdvertFolder(window.dir.path());
    window.slideshow->showNextAdvert();
    window.slideshow->showNextAdvert();
    QTRY_COMPARE(window.shown, QStringList{u"c.png"_s});
    const QStringList pictures = window.commercialList;

    window.slideshow->loadAdvertFolder(window.dir.filePath(u"no such folder"_s));

    QCOMPARE(window.commercialList, pictures);
    QCOMPARE(window.currentCommercial, 0);
    QVERIFY(window.showing()); // loading a folder does not hide a picture that shows
    window.slideshow->showNextAdvert();
    QTRY_COMPARE(window.shown, (QStringList{u"c.png"_s, u"b.png"_s}));
}

void TestAdvertSlideshow::closeCrossHidesUntilNextStop()
{
    SlideshowWindow window;
    QVERIFY(writePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    window.slideshow->loadAdvertFolder(window.dir.path());
    window.slideshow->showNextAdvert();
    QTRY_VERIFY(window.showing());

    QTest::mouseClick(window.frame.closeButton(), Qt::LeftButton, {}, QPoint(25, 25));

    QVERIFY(!window.frame.isVisible());
    QCOMPARE(window.frame.parentWidget(), &window.timeArea);
    QVERIFY(sameAdvertColour(window.pictureColour(), Qt::green));
    QCOMPARE(window.currentCommercial, 1);

    window.slideshow->showNextAdvert();
    QTRY_VERIFY(window.showing());
    QCOMPARE(window.shown, (QStringList{u"b.png"_s, u"c.png"_s}));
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
    SlideshowWindow window(std::make_shared<DecodeGate>());
    QVERIFY(writePictures(window, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    window.slideshow->loadAdvertFolder(window.dir.path());
    if (byCloseCross) {
        window.gate->permits.release(1); // b
        window.slideshow->showNextAdvert();
        QTRY_VERIFY(window.showing());
    }

    window.slideshow->showNextAdvert(); // c (or b), held back by the gate
    if (byCloseCross)
        QTest::mouseClick(window.frame.closeButton(), Qt::LeftButton, {}, QPoint(25, 25));
    else
        window.slideshow->hideAdvert();
    window.gate->permits.release(10);

    QTRY_VERIFY(window.settled());
    QVERIFY(!window.frame.isVisible());
    QCOMPARE(window.shown.size(), byCloseCross ? 1 : 0);
    QVERIFY(window.errors().isEmpty());
    // The next stop shows the picture after the one that never appeared.
    window.slideshow->showNextAdvert();
    QTRY_VERIFY(window.showing());
    QCOMPARE(window.shown.last(), byCloseCross ? u"a.png"_s : u"c.png"_s);
}

void TestAdvertSlideshow::unloadablePicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("showingBefore");
    QTest::addColumn<Decoding>("decoding");
    const auto background = Decoding::Background;
    QTest::newRow("garbage bytes named .jpg, over a showing picture") << u"garbage"_s << true << background;
    QTest::newRow("garbage bytes named .jpg, frame hidden") << u"garbage"_s << false << background;
    QTest::newRow("deleted after it was decoded ahead") << u"deleted"_s << true << background;
    QTest::newRow("replaced by a folder") << u"folder"_s << true << background;
    QTest::newRow("replaced by a FIFO") << u"fifo"_s << true << background;
    QTest::newRow("PNG declaring 100000 x 100000 pixels") << u"huge"_s << true << background;
    // The decode of the changed file fails before the slideshow has finished looking at its
    // requests: an empty frame must not be shown in place of the error.
    QTest::newRow("deleted after it was decoded ahead, decoded again at once")
        << u"deleted"_s << true << Decoding::AtOnce;
    QTest::newRow("garbage bytes named .jpg, decoded at once") << u"garbage"_s << true << Decoding::AtOnce;
}

void TestAdvertSlideshow::unloadablePicture()
{
    QFETCH(QString, kind);
    QFETCH(bool, showingBefore);
    QFETCH(Decoding, decoding);
    SlideshowWindow window({}, decoding);
    // All JPEG, so that the list order is a, b, e.
    QVERIFY(writePictures(window, {u"a.jpg"_s, u"b.jpg"_s, u"e.jpg"_s}));
    const QString bad = window.dir.filePath(u"e.jpg"_s);
    if (kind == u"garbage"_s)
        QVERIFY(writeAdvertBytes(bad, QByteArray(2048, '\x13')));
    else if (kind == u"huge"_s)
        QVERIFY(writeAdvertBytes(bad, advertPngHeaderOnly(100000, 100000)));
    window.slideshow->loadAdvertFolder(window.dir.path());
    window.slideshow->showNextAdvert(); // b
    QTRY_VERIFY(window.showing());
    QTRY_VERIFY(window.settled()); // e.jpg decoded ahead
    if (kind != u"garbage"_s && kind != u"huge"_s)
        QVERIFY(QFile::remove(bad));
    if (kind == u"folder"_s)
        QVERIFY(QDir(window.dir.path()).mkdir(u"e.jpg"_s));
    else if (kind == u"fifo"_s)
        QVERIFY(makeAdvertFifo(bad));
    if (!showingBefore)
        window.slideshow->hideAdvert();

    window.slideshow->showNextAdvert(); // e.jpg

    QCOMPARE(window.currentCommercial, 2);
    QTRY_COMPARE(window.errors(), QStringList{u"Loading bitmap failed (%1)."_s.arg(bad)});
    QTRY_VERIFY(window.settled());
    QCoreApplication::processEvents();
    QCOMPARE(window.errors().size(), 1); // exactly once
    QCOMPARE(window.currentCommercial, 2);
    QCOMPARE(window.frame.isVisible(), showingBefore);
    QCOMPARE(window.frame.parentWidget(), &window.timeArea);
    QVERIFY(sameAdvertColour(window.pictureColour(), Qt::green));
    QCOMPARE(window.shown, QStringList{u"b.jpg"_s});

    window.slideshow->showNextAdvert(); // moves on to the following picture
    QTRY_COMPARE(window.shown, (QStringList{u"b.jpg"_s, u"a.jpg"_s}));
    QVERIFY(window.showing());
    QCOMPARE(window.errors().size(), 1);
}

void TestAdvertSlideshow::nextPictureReplacesTheShownOne_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("loads");
    QTest::newRow("a picture replaces the previous one") << u"good.png"_s << true;
    QTest::newRow("garbage bytes: error, previous picture stays") << u"garbage.jpg"_s << false;
    QTest::newRow("missing file: error, previous picture stays") << u"missing.jpg"_s << false;
}

void TestAdvertSlideshow::nextPictureReplacesTheShownOne()
{
    QFETCH(QString, second);
    QFETCH(bool, loads);
    SlideshowWindow window;
    QVERIFY(writeAdvertPicture(window.dir.filePath(u"first.png"_s), QSize(40, 20), Qt::blue));
    QVERIFY(writeAdvertPicture(window.dir.filePath(u"good.png"_s), QSize(40, 20), Qt::green));
    QVERIFY(writeAdvertBytes(window.dir.filePath(u"garbage.jpg"_s), QByteArray(512, 'g')));
    const QString fileName = window.dir.filePath(second);
    // The index stands on the second entry, so the first stop shows "first.png".
    window.commercialList = {fileName, window.dir.filePath(u"first.png"_s)};
    window.currentCommercial = 0;
    window.slideshow->showNextAdvert();
    QTRY_COMPARE(window.shown, QStringList{u"first.png"_s});
    QVERIFY(sameAdvertColour(window.pictureColour(), Qt::blue));

    window.slideshow->showNextAdvert();

    QTRY_VERIFY(window.settled());
    QCoreApplication::processEvents();
    if (loads) {
        QCOMPARE(window.shown, (QStringList{u"first.png"_s, second}));
        QVERIFY(sameAdvertColour(window.pictureColour(), Qt::green));
        QVERIFY(window.errors().isEmpty());
    } else {
        QCOMPARE(window.errors(), QStringList{u"Loading bitmap failed (%1)."_s.arg(fileName)});
        QCOMPARE(window.shown, QStringList{u"first.png"_s});
        QVERIFY(sameAdvertColour(window.pictureColour(), Qt::blue));
    }
    QVERIFY(window.showing());
}

// A round ended with Start moves the adverts on twice in one command. Each step's picture is
// taken as in a command of its own: one that cannot be loaded says so, once, and the frame
// keeps the last picture that loaded, also when the failing one is the second step's.
void TestAdvertSlideshow::twoStepsInOneCommand_data()
{
    QTest::addColumn<QString>("first");      // asked for by the first step
    QTest::addColumn<QString>("second");     // asked for by the second step
    QTest::addColumn<bool>("prepared");      // decoded ahead before the command
    QTest::addColumn<QStringList>("failed"); // the pictures whose error is said, in order
    QTest::addColumn<QString>("onFrame");    // the picture left on the frame
    QTest::newRow("the second cannot be loaded")
        << u"good.png"_s << u"garbage.jpg"_s << false << QStringList{u"garbage.jpg"_s} << u"good.png"_s;
    QTest::newRow("the second cannot be loaded, the first decoded ahead")
        << u"good.png"_s << u"garbage.jpg"_s << true << QStringList{u"garbage.jpg"_s} << u"good.png"_s;
    QTest::newRow("neither can be loaded") << u"garbage.jpg"_s << u"missing.jpg"_s << false
                                           << QStringList{u"garbage.jpg"_s, u"missing.jpg"_s} << u"shown.png"_s;
    QTest::newRow("only the first cannot be loaded")
        << u"garbage.jpg"_s << u"good.png"_s << true << QStringList{u"garbage.jpg"_s} << u"good.png"_s;
}

void TestAdvertSlideshow::twoStepsInOneCommand()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, prepared);
    QFETCH(QStringList, failed);
    QFETCH(QString, onFrame);
    SlideshowWindow window;
    QVERIFY(writeAdvertPicture(window.dir.filePath(u"shown.png"_s), QSize(40, 20), Qt::blue));
    QVERIFY(writeAdvertPicture(window.dir.filePath(u"good.png"_s), QSize(40, 20), Qt::green));
    QVERIFY(writeAdvertBytes(window.dir.filePath(u"garbage.jpg"_s), QByteArray(512, 'g')));
    window.commercialList = {window.dir.filePath(u"shown.png"_s), window.dir.filePath(u"shown.png"_s),
                             window.dir.filePath(first), window.dir.filePath(second)};
    window.currentCommercial = 0;
    window.slideshow->showNextAdvert();
    QTRY_COMPARE(window.shown, QStringList{u"shown.png"_s});
    if (prepared)
        QTRY_VERIFY(window.settled());

    window.slideshow->showNextAdvert();
    window.slideshow->showNextAdvert();

    QStringList errors;
    for (const QString &name : failed)
        errors << u"Loading bitmap failed (%1)."_s.arg(window.dir.filePath(name));
    QTRY_COMPARE(window.errors(), errors);
    QTRY_VERIFY(window.settled());
    QCoreApplication::processEvents();
    QCOMPARE(window.errors(), errors); // each once
    QCOMPARE(window.currentCommercial, 3);
    QVERIFY(window.showing());
    QCOMPARE(window.shown.last(), onFrame);
    QVERIFY(sameAdvertColour(window.pictureColour(), onFrame == u"good.png"_s ? QColor(Qt::green) : QColor(Qt::blue)));
}

void TestAdvertSlideshow::loadErrorToItsHandler()
{
    SlideshowWindow window;
    QVERIFY(writeAdvertBytes(window.dir.filePath(u"a.jpg"_s), QByteArray(300, 'j')));
    QStringList handled;
    window.slideshow->setOnLoadError([&](const QString &text) { handled << text; });
    window.slideshow->loadAdvertFolder(window.dir.path());

    window.slideshow->showNextAdvert();

    const QStringList expected{u"Loading bitmap failed (%1)."_s.arg(window.dir.filePath(u"a.jpg"_s))};
    QTRY_COMPARE(handled, expected);
    QTRY_VERIFY(window.settled());
    QCoreApplication::processEvents();
    QCOMPARE(handled, expected);
    QVERIFY(window.errors().isEmpty()); // handled, not thrown
    QVERIFY(!window.showing());
}

void TestAdvertSlideshow::pictureChangedAfterPreparing()
{
    SlideshowWindow window;
    QVERIFY(writePictures(window, {u"a.png"_s, u"b.png"_s}));
    window.slideshow->loadAdvertFolder(window.dir.path());
    QTRY_VERIFY(window.settled()); // b decoded ahead
    const QString fileName = window.dir.filePath(u"b.png"_s);
    QVERIFY(writeAdvertPicture(fileName, QSize(64, 32), Qt::cyan));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    window.slideshow->showNextAdvert();
    QTRY_VERIFY(window.showing());
    QTRY_VERIFY(window.settled());
    QVERIFY(sameAdvertColour(window.pictureColour(), Qt::cyan));
    QCOMPARE(window.shown, QStringList{u"b.png"_s});
}

void TestAdvertSlideshow::sharperPictureAfterTheWindowGrows()
{
    SlideshowWindow window;
    QVERIFY(writeAdvertPicture(window.dir.filePath(u"a.png"_s), QSize(1200, 600), Qt::red));
    window.slideshow->loadAdvertFolder(window.dir.path());
    window.slideshow->showNextAdvert();
    QTRY_VERIFY(window.showing());
    const qreal ratio = window.timeArea.devicePixelRatioF();
    QCOMPARE(window.frame.pictureView()->bitmap().width(), qRound(320 * ratio));

    window.timeArea.resize(640, 320);

    QCOMPARE(window.frame.geometry(), QRect(0, 0, 640, 320));
    QTRY_COMPARE(window.frame.pictureView()->bitmap().width(), qRound(640 * ratio));
    QVERIFY(window.showing());
    QCOMPARE(window.shown.size(), 2);
    QCOMPARE(window.currentCommercial, 0);
}

NOCKLINE_ADVERT_TEST_MAIN(TestAdvertSlideshow)
#include "tst_advertslideshow.moc"
