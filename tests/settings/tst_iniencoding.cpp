/*
 * Checks that settings text survives the way from bytes to QString and back in the encodings of
 * IniEncoding. Table rows give a file's bytes, the encoding that detection must name and the
 * decoded text; one test body then detects, decodes and encodes again, and the result must be the
 * first bytes. Input that cannot make that way whole has its own tests: text an encoding cannot
 * hold makes the encoder return false, and broken bytes after a UTF-8 mark decode to U+FFFD.
 */
#include "iniencoding.h"

#include <QTest>

Q_DECLARE_METATYPE(IniEncoding)

namespace {

// The size is passed because a QByteArray built from a bare pointer ends at the first NUL: the
// UTF-16 LE row would shrink from 8 bytes to 3.
QByteArray bytes(const char *data, qsizetype size)
{
    return QByteArray(data, size);
}

QString units(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

} // namespace

class TestIniEncoding : public QObject {
    Q_OBJECT
private slots:
    void windows1252CoversEveryByte();
    void windows1252RefusesWhatItCannotHold_data();
    void windows1252RefusesWhatItCannotHold();
    void detectsAndKeepsEveryByte_data();
    void detectsAndKeepsEveryByte();
    void brokenBytesAfterAUtf8MarkBecomeReplacements_data();
    void brokenBytesAfterAUtf8MarkBecomeReplacements();
    void utf8RefusesUnpairedSurrogates();
};

void TestIniEncoding::windows1252CoversEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text[0x80], QChar(0x20AC)); // euro sign
    QCOMPARE(text[0x9F], QChar(0x0178)); // Y with diaeresis
    QCOMPARE(text[0xFC], QChar(0x00FC)); // u with diaeresis
    // Windows-1252 assigns no character to these five bytes. They decode to the code point of the
    // same number, so 0x81 becomes U+0081 and can be written back.
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text[undefined], QChar(undefined));
    QByteArray back;
    QVERIFY(encodeWindows1252(text, back));
    QCOMPARE(back, all);
}

void TestIniEncoding::windows1252RefusesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("greek omega") << QStringLiteral("\u03A9");
    // Writing U+0080 as byte 0x80 would read back as U+20AC, so the encoder must refuse it.
    QTest::newRow("C1 control that 1252 uses for the euro") << QStringLiteral("\u0080");
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD");
    QTest::newRow("character outside the BMP") << QString::fromUtf8("\xF0\x9F\x8E\xAF");
}

void TestIniEncoding::windows1252RefusesWhatItCannotHold()
{
    QFETCH(QString, text);
    QByteArray out;
    QVERIFY(!encodeWindows1252(QStringLiteral("ok") + text, out));
    QVERIFY(!encodeIniText(text, IniEncoding::Windows1252, out));
}

void TestIniEncoding::detectsAndKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<IniEncoding>("encoding");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << IniEncoding::Windows1252 << QString();
    // Pure ASCII is valid UTF-8 as well; without a mark or a multi-byte sequence the answer is
    // Windows-1252.
    QTest::newRow("plain ASCII") << QByteArray("[A]\r\nB=c\r\n") << IniEncoding::Windows1252
                                 << QStringLiteral("[A]\r\nB=c\r\n");
    QTest::newRow("1252 with u umlaut and euro")
        << QByteArray("Z\xFCrich \x80") << IniEncoding::Windows1252 << QStringLiteral("Z\u00FCrich \u20AC");
    QTest::newRow("UTF-8 without BOM") << QByteArray("Z\xC3\xBCrich") << IniEncoding::Utf8
                                       << QStringLiteral("Z\u00FCrich");
    QTest::newRow("UTF-8 four-byte character")
        << QByteArray("\xF0\x9F\x8E\xAF") << IniEncoding::Utf8 << QString::fromUtf8("\xF0\x9F\x8E\xAF");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFZ\xC3\xBCrich") << IniEncoding::Utf8Bom
                                    << QStringLiteral("Z\u00FCrich");
    QTest::newRow("UTF-8 BOM followed by a zero-width no-break space")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << IniEncoding::Utf8Bom << QStringLiteral("\uFEFFx");
    QTest::newRow("UTF-8 BOM only") << QByteArray("\xEF\xBB\xBF") << IniEncoding::Utf8Bom << QString();
    // C0 AF would spell U+002F in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8 is 1252")
        << QByteArray("\xC0\xAF") << IniEncoding::Windows1252 << QStringLiteral("\u00C0\u00AF");
    QTest::newRow("encoded surrogate is 1252")
        << QByteArray("\xED\xA0\x80") << IniEncoding::Windows1252 << QStringLiteral("\u00ED\u00A0\u20AC");
    QTest::newRow("truncated UTF-8 at the end is 1252")
        << QByteArray("a\xE2\x82") << IniEncoding::Windows1252 << QStringLiteral("a\u00E2\u201A");
    // 4 << 18 plus 0x10 << 12 gives 0x110000, one past the last code point.
    QTest::newRow("above U+10FFFF is 1252")
        << QByteArray("\xF4\x90\x80\x80") << IniEncoding::Windows1252 << QStringLiteral("\u00F4\u0090\u20AC\u20AC");
    QTest::newRow("UTF-16 LE") << bytes("\xFF\xFEZ\0\xFC\0\xA9\x03", 8) << IniEncoding::Utf16Le
                               << QStringLiteral("Z\u00FC\u03A9");
    QTest::newRow("UTF-16 BE") << bytes("\xFE\xFF\0Z\0\xFC\x03\xA9", 8) << IniEncoding::Utf16Be
                               << QStringLiteral("Z\u00FC\u03A9");
    // UTF-16 keeps the lone unit 0xD800 both ways, while the UTF-8 encoder refuses one.
    QTest::newRow("UTF-16 LE with an unpaired surrogate")
        << bytes("\xFF\xFE\x00\xD8x\0", 6) << IniEncoding::Utf16Le << units({0xD800, u'x'});
    QTest::newRow("NUL bytes in 1252") << bytes("a\0b", 3) << IniEncoding::Windows1252 << units({u'a', 0, u'b'});
}

void TestIniEncoding::detectsAndKeepsEveryByte()
{
    QFETCH(QByteArray, file);
    QFETCH(IniEncoding, encoding);
    QFETCH(QString, text);

    QCOMPARE(detectIniEncoding(file), encoding);
    QCOMPARE(decodeIniText(file, encoding), text);
    QByteArray back;
    QVERIFY(encodeIniText(text, encoding, back));
    QCOMPARE(back, file);
}

void TestIniEncoding::brokenBytesAfterAUtf8MarkBecomeReplacements_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    // One replacement character for each broken sequence: a lead byte with the continuation
    // bytes that fit it, or a byte that fits nothing.
    QTest::newRow("1252 byte") << QByteArray("\xEF\xBB\xBF\xFC") << QStringLiteral("\uFFFD");
    QTest::newRow("1252 byte among UTF-8") << QByteArray("\xEF\xBB\xBF[S]\r\nK=Z\xFCrich \xE2\x82\xAC\r\n")
                                           << QStringLiteral("[S]\r\nK=Z\uFFFDrich \u20AC\r\n");
    QTest::newRow("sequence cut short by ASCII") << QByteArray("\xEF\xBB\xBF\xE2\x82x") << QStringLiteral("\uFFFDx");
    // The literal is split because a is a hex digit and would be read as part of \xBF.
    QTest::newRow("sequence cut short by the end")
        << QByteArray("\xEF\xBB\xBF" "a\xF0\x9F\x8E") << QStringLiteral("a\uFFFD");
    QTest::newRow("overlong") << QByteArray("\xEF\xBB\xBF\xC0\xAF") << QStringLiteral("\uFFFD\uFFFD");
    // After ED only 80 to 9F may follow, so A0 does not fit and each of the three bytes is broken
    // by itself.
    QTest::newRow("encoded surrogate") << QByteArray("\xEF\xBB\xBF\xED\xA0\x80")
                                       << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    QTest::newRow("second mark kept as a character")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xFC") << QStringLiteral("\uFEFF\uFFFD");
}

// There is no way back to compare here: U+FFFD does not tell which byte it replaced.
void TestIniEncoding::brokenBytesAfterAUtf8MarkBecomeReplacements()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QCOMPARE(detectIniEncoding(file), IniEncoding::Utf8Bom);
    QCOMPARE(decodeIniText(file, IniEncoding::Utf8Bom), text);
}

void TestIniEncoding::utf8RefusesUnpairedSurrogates()
{
    // Qt would write a replacement character: the text would silently change.
    QByteArray out;
    QVERIFY(!encodeIniText(units({u'a', 0xDC00}), IniEncoding::Utf8, out));
    QVERIFY(!encodeIniText(units({0xD800}), IniEncoding::Utf8Bom, out));
    // The same encoder accepts a complete pair, D83C DFAF here, so it is the missing partner that
    // makes it refuse.
    QVERIFY(encodeIniText(QString::fromUtf8("\xF0\x9F\x8E\xAF"), IniEncoding::Utf8, out));
}

QTEST_GUILESS_MAIN(TestIniEncoding)
#include "tst_iniencoding.moc"
