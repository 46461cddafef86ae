/*
 * Checks OpenUrlFunction::open() with a recorder in place of the real desktop. Before each data
 * row init() registers the recorder for four schemes, so an address that reaches QDesktopServices
 * under one of them lands in m_opened, and cleanup() takes the registrations back. One test
 * expects exactly one recorded address that reads like the input; the other expects false and an
 * empty list.
 */
#include "linkopener.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

// Stands in for the desktop: Qt hands every address of a registered scheme to it instead.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> m_opened;
public slots:
    // Has to stay a slot with this exact name: Qt finds it at run time through the string
    // "openUrl" given to setUrlHandler, so the compiler does not notice a rename.
    void openUrl(const QUrl &url) { m_opened.append(url); }
};

class TestLinkOpener : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void handsAddressesToTheDesktopUnchanged_data();
    void handsAddressesToTheDesktopUnchanged();
    void refusesTextsThatAreNoAddress_data();
    void refusesTextsThatAreNoAddress();

private:
    const QStringList m_schemes{QStringLiteral("mailto"), QStringLiteral("https"), QStringLiteral("http"),
                               QStringLiteral("file")};
    UrlRecorder m_desktop;
};

void TestLinkOpener::init()
{
    // The recorder outlives the single row, so without this the second address row would find two
    // entries where one is expected.
    m_desktop.m_opened.clear();
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, &m_desktop, "openUrl");
}

void TestLinkOpener::cleanup()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestLinkOpener::handsAddressesToTheDesktopUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("mail address") << QStringLiteral("mailto:info@veldmark.example");
    QTest::newRow("web site") << QStringLiteral("https://www.veldmark.example/");
    QTest::newRow("store page with path and query") << QStringLiteral("https://apps.example.com/app/pocketnock?l=de");
}

void TestLinkOpener::handsAddressesToTheDesktopUnchanged()
{
    QFETCH(QString, text);
    QVERIFY(OpenUrlFunction::open(text));
    // Checked before first() is called, which must not be used on an empty list; a failed QCOMPARE
    // leaves the function here.
    QCOMPARE(m_desktop.m_opened.size(), 1);
    QCOMPARE(m_desktop.m_opened.first().toString(), text);
}

void TestLinkOpener::refusesTextsThatAreNoAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("host without scheme") << QStringLiteral("www.veldmark.example");
    QTest::newRow("plain words") << QStringLiteral("open the door");
    // The bracket opens an IPv6 host that is never closed, so QUrl finds the address invalid
    // although its scheme is a registered one.
    QTest::newRow("broken host") << QStringLiteral("https://[veldmark/");
}

void TestLinkOpener::refusesTextsThatAreNoAddress()
{
    QFETCH(QString, text);
    QVERIFY(!OpenUrlFunction::open(text));
    QVERIFY(m_desktop.m_opened.isEmpty());
}

QTEST_MAIN(TestLinkOpener)
#include "tst_linkopener.moc"
