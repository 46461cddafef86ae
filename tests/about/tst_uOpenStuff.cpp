/*
 * Tests TOpenUrl::Open() without starting a browser or mail program. A recorder registered as Qt's
 * handler for four schemes collects the addresses that would otherwise go to the desktop. Good
 * addresses must return true and arrive once with the same text, while unusable ones must return
 * false and leave the list empty. Registration and removal happen around every data row, so rows
 * do not affect each other.
 */
#include "uOpenStuff.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

// Stands in for the desktop: Qt hands every address of a registered scheme to it instead.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> fOpened;
public slots:
    // Called by Qt through its name as a string, which is why the class needs Q_OBJECT and this
    // must remain a slot.
    void openUrl(const QUrl &aUrl) { fOpened.append(aUrl); }
};

class TestOpenStuff : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void handsAddressesToTheDesktopUnchanged_data();
    void handsAddressesToTheDesktopUnchanged();
    void refusesTextsThatAreNoAddress_data();
    void refusesTextsThatAreNoAddress();

private:
    const QStringList fSchemes{QStringLiteral("mailto"), QStringLiteral("https"), QStringLiteral("http"),
                               QStringLiteral("file")};
    TUrlRecorder fDesktop;
};

void TestOpenStuff::init()
{
    // One recorder serves all rows, so entries of the row before would spoil both the count of 1
    // and the check for an empty list.
    fDesktop.fOpened.clear();
    for (const QString &scheme : fSchemes)
        QDesktopServices::setUrlHandler(scheme, &fDesktop, "openUrl");
}

void TestOpenStuff::cleanup()
{
    // The handler table belongs to the process, not to this object, so each scheme registered in
    // init() has to be removed here.
    for (const QString &scheme : fSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestOpenStuff::handsAddressesToTheDesktopUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("mail address") << QStringLiteral("mailto:info@veldmark.example");
    QTest::newRow("web site") << QStringLiteral("https://www.veldmark.example/");
    QTest::newRow("store page with path and query") << QStringLiteral("https://apps.example.com/app/pocketnock?l=de");
}

void TestOpenStuff::handsAddressesToTheDesktopUnchanged()
{
    QFETCH(QString, text);
    QVERIFY(TOpenUrl::Open(text));
    QCOMPARE(fDesktop.fOpened.size(), 1);
    QCOMPARE(fDesktop.fOpened.first().toString(), text);
}

void TestOpenStuff::refusesTextsThatAreNoAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Without a scheme QUrl reads the whole text as a relative path, not as a host.
    QTest::newRow("host without scheme") << QStringLiteral("www.veldmark.example");
    QTest::newRow("plain words") << QStringLiteral("open the door");
    QTest::newRow("broken host") << QStringLiteral("https://[veldmark/");
}

void TestOpenStuff::refusesTextsThatAreNoAddress()
{
    QFETCH(QString, text);
    QVERIFY(!TOpenUrl::Open(text));
    QVERIFY(fDesktop.fOpened.isEmpty());
}

QTEST_MAIN(TestOpenStuff)
#include "tst_uOpenStuff.moc"
