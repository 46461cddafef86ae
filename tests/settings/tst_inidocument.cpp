/*
 * Checks how IniDocument parses INI bytes, looks up keys and writes a value back, byte for byte
 * and in a fitting text encoding. Most of it is table driven: a data slot supplies rows of input
 * and expected result, and the matching slot runs one row through a document built just for it, so
 * rows share no state. Write rows compare the whole output, which makes an edit that disturbs a
 * neighbouring line show up. Two further tests cover the length limit on values and values that
 * contain line breaks.
 */
#include "inidocument.h"

#include <QTest>

// Column types of a QtTest data table go through the meta type system, so addColumn and QFETCH can
// handle IniEncoding. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(IniEncoding)

namespace {

// UTF-16 text of this kind is full of zero bytes, and a QByteArray made from a plain literal would
// end at the first one. The rows therefore take their UTF-16 bytes from encodeIniText.
QByteArray utf16Le(const QString &text)
{
    QByteArray out;
    encodeIniText(text, IniEncoding::Utf16Le, out);
    return out;
}

QByteArray utf16Be(const QString &text)
{
    QByteArray out;
    encodeIniText(text, IniEncoding::Utf16Be, out);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, but calls a slot ending in _data first, to fill the
// table for the slot with the same base name. Rename both halves of such a pair together, or the
// QFETCH calls find no data.
class TestIniDocument : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void readsAtMost2047Characters();
    void writes_data();
    void writes();
    void valueStaysOnOneLine();
    void writesInTheRightEncoding_data();
    void writesInTheRightEncoding();
};

void TestIniDocument::reads_data()
{
    // Column names and types must agree with the QFETCH lines in reads(), and each row streams its
    // values in this order.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString S = QStringLiteral("S");
    const QString K = QStringLiteral("K");
    const QString dflt = QStringLiteral("<default>");
    // A bare literal such as "v" is streamed as a QString, so file contents need the explicit
    // QByteArray.
    QTest::newRow("plain") << QByteArray("[S]\r\nK=v\r\n") << S << K << "v";
    QTest::newRow("section name in other case") << QByteArray("[waves]\r\nK=v\r\n") << "WAVES" << K << "v";
    QTest::newRow("key name in other case") << QByteArray("[S]\r\nredTIME=v\r\n") << S << "RedTime"
                                            << "v";
    QTest::newRow("non-ASCII names in other case")
        << QByteArray("[\xC4rger]\r\n\xD6L=v\r\n") << QStringLiteral("\u00E4RGER") << QStringLiteral("\u00F6l") << "v";
    // The file holds U+10400 and U+10401, the lookup asks for their lower-case forms U+10428 and
    // U+10429. Each is a surrogate pair in a QString, so folding case one QChar at a time would
    // miss the match.
    QTest::newRow("names beyond the BMP in other case")
        << QByteArray("[\xF0\x90\x90\x80]\r\n\xF0\x90\x90\x81=v\r\n") << QString::fromUtf8("\xF0\x90\x90\xA8")
        << QString::fromUtf8("\xF0\x90\x90\xA9") << "v";
    // U+10400 and U+10429 share the high surrogate D801 and differ in the low one, so they must
    // not be taken for the same name.
    QTest::newRow("names differ in a character beyond the BMP")
        << QByteArray("[\xF0\x90\x90\x80]\r\nK=v\r\n") << QString::fromUtf8("\xF0\x90\x90\xA9") << K << dflt;
    QTest::newRow("empty file") << QByteArray() << S << K << dflt;
    QTest::newRow("missing section") << QByteArray("[T]\r\nK=v\r\n") << S << K << dflt;
    QTest::newRow("missing key") << QByteArray("[S]\r\nL=v\r\n") << S << K << dflt;
    QTest::newRow("key before any section") << QByteArray("K=v\r\n[S]\r\n") << S << K << dflt;
    QTest::newRow("key of the next section") << QByteArray("[S]\r\n[T]\r\nK=v\r\n") << S << K << dflt;
    // An empty value counts as found. The default is a visible text so that this row can tell the
    // two results apart.
    QTest::newRow("present but empty is not the default") << QByteArray("[S]\r\nK=\r\n") << S << K << "";
    // Blanks go from both ends only; the two between v and w stay.
    QTest::newRow("blanks around value dropped") << QByteArray("[S]\r\nK = \t v  w \t \r\n") << S << K << "v  w";
    QTest::newRow("blanks around names") << QByteArray("  [ S ]  \r\n\t K \t=v\r\n") << S << K << "v";
    QTest::newRow("double quotes removed") << QByteArray("[S]\r\nK=\"v\"\r\n") << S << K << "v";
    QTest::newRow("single quotes removed") << QByteArray("[S]\r\nK='v'\r\n") << S << K << "v";
    // Trimming comes before unquoting: the outer blanks go, then the quotes, and the blanks that
    // were inside them survive.
    QTest::newRow("blanks inside quotes kept") << QByteArray("[S]\r\nK=  \" v \"  \r\n") << S << K << " v ";
    QTest::newRow("only one pair removed") << QByteArray("[S]\r\nK=\"\"v\"\"\r\n") << S << K << "\"v\"";
    QTest::newRow("unlike quotes kept") << QByteArray("[S]\r\nK=\"v'\r\n") << S << K << "\"v'";
    // A single quote character cannot be both the opening and the closing one, so it is kept as
    // the value.
    QTest::newRow("lone quote kept") << QByteArray("[S]\r\nK=\"\r\n") << S << K << "\"";
    QTest::newRow("empty quotes") << QByteArray("[S]\r\nK=''\r\n") << S << K << "";
    QTest::newRow("equals sign in value") << QByteArray("[S]\r\nK=a=b\r\n") << S << K << "a=b";
    QTest::newRow("comment line is no key") << QByteArray("[S]\r\n;K=c\r\nK=v\r\n") << S << K << "v";
    QTest::newRow("comment only") << QByteArray("[S]\r\n ; K=c\r\n") << S << K << dflt;
    // The unclosed "[T" starts no section, so K still belongs to S. Lines without an equals sign
    // or without a name are passed over.
    QTest::newRow("odd lines ignored") << QByteArray("[S]\r\ngarbage\r\n=x\r\n[T\r\n\r\nK=v\r\n") << S << K << "v";
    QTest::newRow("text after the bracket") << QByteArray("[S] ; the timing\r\nK=v\r\n") << S << K << "v";
    QTest::newRow("LF line ends") << QByteArray("[S]\nK=v\n") << S << K << "v";
    QTest::newRow("CR line ends") << QByteArray("[S]\rK=v\r") << S << K << "v";
    QTest::newRow("no line end at the end") << QByteArray("[S]\r\nK=v") << S << K << "v";
    QTest::newRow("first of two keys") << QByteArray("[S]\r\nK=1\r\nK=2\r\n") << S << K << "1";
    QTest::newRow("section given twice: the first one counts")
        << QByteArray("[S]\r\nK=1\r\n[T]\r\n[s]\r\nK=2\r\n") << S << K << "1";
    // A lookup stops at the first section of that name, even when the key is missing there and
    // present in the later one.
    QTest::newRow("key only in a repeated section is not read")
        << QByteArray("[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=2\r\n") << S << K << dflt;
    // FC followed by an ASCII letter is not valid UTF-8, so the bytes are read as 1252, where 80
    // is the euro sign.
    QTest::newRow("1252 value") << QByteArray("[S]\r\nK=Z\xFCrich \x80\r\n") << S << K
                                << QStringLiteral("Z\u00FCrich \u20AC");
    QTest::newRow("UTF-8 value") << QByteArray("[S]\r\nK=Z\xC3\xBCrich\r\n") << S << K << QStringLiteral("Z\u00FCrich");
    QTest::newRow("UTF-8 BOM file") << QByteArray("\xEF\xBB\xBF[S]\r\nK=\xE2\x82\xAC\r\n") << S << K
                                    << QStringLiteral("\u20AC");
    QTest::newRow("UTF-16 LE file") << utf16Le(QStringLiteral("[S]\r\nK=Z\u00FCrich \u03A9\r\n")) << S << K
                                    << QStringLiteral("Z\u00FCrich \u03A9");
    QTest::newRow("UTF-16 BE file") << utf16Be(QStringLiteral("[S]\r\nK=Z\u00FCrich \u03A9\r\n")) << S << K
                                    << QStringLiteral("Z\u00FCrich \u03A9");
}

void TestIniDocument::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniDocument document = IniDocument::fromBytes(file);
    QCOMPARE(document.readString(section, key, QStringLiteral("<default>")), expected);
    // Reading never changes a byte of what a later write keeps.
    QCOMPARE(document.toBytes(), file);
}

void TestIniDocument::readsAtMost2047Characters()
{
    const QByteArray longValue(3000, 'a');
    // Quoted holds 2049 characters with its quotes and still yields all 2047 inside them, so the
    // limit applies after the quotes are removed.
    const IniDocument document =
        IniDocument::fromBytes("[S]\r\nLong=" + longValue + "\r\nQuoted=\"" + QByteArray(2047, 'b') + "\"\r\n");
    QCOMPARE(document.readString(QStringLiteral("S"), QStringLiteral("Long"), QString()),
             QString(2047, QLatin1Char('a')));
    QCOMPARE(document.readString(QStringLiteral("S"), QStringLiteral("Quoted"), QString()),
             QString(2047, QLatin1Char('b')));
}

void TestIniDocument::writes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Every row writes key "K" of section "S".
    QTest::newRow("new file") << QByteArray() << "v" << QByteArray("[S]\r\nK=v\r\n");
    QTest::newRow("replace in place") << QByteArray("[S]\r\nK=old\r\nL=x\r\n") << "new"
                                      << QByteArray("[S]\r\nK=new\r\nL=x\r\n");
    // Everything up to and including the equals sign stays; what follows it, the blank included,
    // is replaced. So "  k = old" becomes "  k =new".
    QTest::newRow("replace keeps the file's spelling of the key")
        << QByteArray("[s]\r\n  k = old\r\n") << "new" << QByteArray("[s]\r\n  k =new\r\n");
    QTest::newRow("replace keeps the line's LF end")
        << QByteArray("[S]\nK=old\nL=x") << "new" << QByteArray("[S]\nK=new\nL=x");
    QTest::newRow("replace only the first of two")
        << QByteArray("[S]\r\nK=1\r\nK=2\r\n") << "3" << QByteArray("[S]\r\nK=3\r\nK=2\r\n");
    QTest::newRow("key only in a repeated section is added to the first")
        << QByteArray("[S]\r\nA=1\r\n[S]\r\nK=2\r\n") << "3" << QByteArray("[S]\r\nA=1\r\nK=3\r\n[S]\r\nK=2\r\n");
    // The new key goes after A=1 and not at the end of the section, which keeps the blank line and
    // the comment next to [T].
    QTest::newRow("append key after the section's last key")
        << QByteArray("[S]\r\nA=1\r\n\r\n; timing follows\r\n[T]\r\nB=2\r\n") << "v"
        << QByteArray("[S]\r\nA=1\r\nK=v\r\n\r\n; timing follows\r\n[T]\r\nB=2\r\n");
    QTest::newRow("append key right after the header of a keyless section")
        << QByteArray("[S]\r\n; note\r\n[T]\r\n") << "v" << QByteArray("[S]\r\nK=v\r\n; note\r\n[T]\r\n");
    // The last line first gets the line end it lacks, otherwise the result would be A=1K=v.
    QTest::newRow("append key to a last line without line end")
        << QByteArray("[S]\r\nA=1") << "v" << QByteArray("[S]\r\nA=1\r\nK=v\r\n");
    QTest::newRow("append key to the first section of that name")
        << QByteArray("[S]\r\nA=1\r\n[S]\r\nB=2\r\n") << "v" << QByteArray("[S]\r\nA=1\r\nK=v\r\n[S]\r\nB=2\r\n");
    QTest::newRow("append section at the end")
        << QByteArray("[T]\r\nB=2\r\n") << "v" << QByteArray("[T]\r\nB=2\r\n\r\n[S]\r\nK=v\r\n");
    // A blank line separates a new section from the text above; one that is already there is not
    // doubled.
    QTest::newRow("append section after a blank last line")
        << QByteArray("[T]\r\nB=2\r\n\r\n") << "v" << QByteArray("[T]\r\nB=2\r\n\r\n[S]\r\nK=v\r\n");
    QTest::newRow("append section to a last line without line end")
        << QByteArray("[T]\r\nB=2") << "v" << QByteArray("[T]\r\nB=2\r\n\r\n[S]\r\nK=v\r\n");
    QTest::newRow("comment naming the key is left alone")
        << QByteArray("[S]\r\nA=1\r\n;K=c\r\n") << "v" << QByteArray("[S]\r\nA=1\r\nK=v\r\n;K=c\r\n");
    QTest::newRow("key above every section is left alone")
        << QByteArray("K=top\r\n[S]\r\n") << "v" << QByteArray("K=top\r\n[S]\r\nK=v\r\n");
    // Mixes LF, CR and CRLF ends with junk, quotes and trailing blanks. Only "old" may change, and
    // the lone CR behind it stays.
    QTest::newRow("every other line kept byte for byte")
        << QByteArray("; top\n[S]\r\n K=old\rjunk\n=x\r\n[U]\r\nX = 'y'  \r\n\r\n") << "new"
        << QByteArray("; top\n[S]\r\n K=new\rjunk\n=x\r\n[U]\r\nX = 'y'  \r\n\r\n");
    // CRLF counts as one break and gives one space, so the two CRLF in a row before e give two.
    QTest::newRow("line breaks become single spaces")
        << QByteArray() << "a\r\nb\nc\rd\r\n\r\ne" << QByteArray("[S]\r\nK=a b c d  e\r\n");
}

void TestIniDocument::writes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    // A row without earlier content starts from a default-constructed document, as for a file that
    // does not exist yet.
    IniDocument document = before.isEmpty() ? IniDocument() : IniDocument::fromBytes(before);
    document.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
    QCOMPARE(document.toBytes(), after);
    // The document reads what it holds, before and after the file is read again.
    QCOMPARE(document.readString(QStringLiteral("s"), QStringLiteral("k"), QString()),
             IniDocument::fromBytes(after).readString(QStringLiteral("S"), QStringLiteral("K"), QString()));
}

void TestIniDocument::valueStaysOnOneLine()
{
    // A tournament name typed with line breaks must not be able to plant a password.
    IniDocument document;
    // The four breaks, two CRLF, one LF and one CR, each become a space. Brackets and equals signs
    // may stay, since they carry no meaning in the middle of a value.
    document.writeString(QStringLiteral("Tournament"), QStringLiteral("Name"),
                         QStringLiteral("Cup\r\n[RemoteControl]\r\nPassword=owned\n[Waves]\rCount=9"));
    // Parsing the output again is what shows whether any part of the name turned into a line of
    // its own.
    const IniDocument reread = IniDocument::fromBytes(document.toBytes());
    QCOMPARE(reread.readString(QStringLiteral("RemoteControl"), QStringLiteral("Password"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(reread.readString(QStringLiteral("Waves"), QStringLiteral("Count"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(reread.readString(QStringLiteral("Tournament"), QStringLiteral("Name"), QString()),
             QStringLiteral("Cup [RemoteControl] Password=owned [Waves] Count=9"));
}

void TestIniDocument::writesInTheRightEncoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<IniEncoding>("encoding");

    // Every row writes key "K" of section "S".
    QTest::newRow("new file, 1252 characters") << QByteArray() << QStringLiteral("Z\u00FCrich \u20AC")
                                               << QByteArray("[S]\r\nK=Z\xFCrich \x80\r\n") << IniEncoding::Windows1252;
    // Omega has no 1252 code, so a new document moves to UTF-16 LE.
    QTest::newRow("new file, a character outside 1252")
        << QByteArray() << QStringLiteral("\u03A9") << utf16Le(QStringLiteral("[S]\r\nK=\u03A9\r\n"))
        << IniEncoding::Utf16Le;
    QTest::newRow("1252 file keeps 1252") << QByteArray("; Z\xFCrich\r\n[S]\r\nK=x\r\n") << QStringLiteral("\u20AC")
                                          << QByteArray("; Z\xFCrich\r\n[S]\r\nK=\x80\r\n") << IniEncoding::Windows1252;
    // Its 1252 bytes would be valid UTF-8 and read back as another text.
    QTest::newRow("1252 text whose bytes read as UTF-8 becomes UTF-16 LE")
        << QByteArray("[S]\r\nK=x\r\n") << QStringLiteral("Ann\u00EF\u00BB\u00BF Lee")
        << utf16Le(QStringLiteral("[S]\r\nK=Ann\u00EF\u00BB\u00BF Lee\r\n")) << IniEncoding::Utf16Le;
    // The encoding holds for the whole file, so the comment line is converted too: its byte FC
    // becomes U+00FC, while its LF end stays.
    QTest::newRow("1252 file taking omega becomes UTF-16 LE as a whole")
        << QByteArray("; Z\xFCrich\n[S]\r\nK=x\r\n") << QStringLiteral("\u03A9")
        << utf16Le(QStringLiteral("; Z\u00FCrich\n[S]\r\nK=\u03A9\r\n")) << IniEncoding::Utf16Le;
    QTest::newRow("UTF-16 LE file stays UTF-16 LE")
        << utf16Le(QStringLiteral("[S]\r\nK=x\r\n")) << QStringLiteral("a") << utf16Le(QStringLiteral("[S]\r\nK=a\r\n"))
        << IniEncoding::Utf16Le;
    // The big-endian order is kept, although documents that have to change encoding go to
    // little-endian.
    QTest::newRow("UTF-16 BE file stays UTF-16 BE")
        << utf16Be(QStringLiteral("[S]\r\nK=x\r\n")) << QStringLiteral("\u03A9")
        << utf16Be(QStringLiteral("[S]\r\nK=\u03A9\r\n")) << IniEncoding::Utf16Be;
    QTest::newRow("UTF-8 file stays UTF-8") << QByteArray("; \xC3\xBC\r\n[S]\r\nK=x\r\n") << QStringLiteral("\u03A9")
                                            << QByteArray("; \xC3\xBC\r\n[S]\r\nK=\xCE\xA9\r\n") << IniEncoding::Utf8;
    QTest::newRow("UTF-8 BOM file stays UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF[S]\r\nK=x\r\n") << QStringLiteral("\u03A9")
        << QByteArray("\xEF\xBB\xBF[S]\r\nK=\xCE\xA9\r\n") << IniEncoding::Utf8Bom;
    QTest::newRow("UTF-8 file taking an unpaired surrogate becomes UTF-16 LE")
        << QByteArray("; \xC3\xBC\r\n[S]\r\nK=x\r\n") << QString(QChar(0xD800))
        << utf16Le(QStringLiteral("; \u00FC\r\n[S]\r\nK=") + QChar(0xD800) + QStringLiteral("\r\n"))
        << IniEncoding::Utf16Le;
}

void TestIniDocument::writesInTheRightEncoding()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFETCH(IniEncoding, encoding);
    IniDocument document = before.isEmpty() ? IniDocument() : IniDocument::fromBytes(before);
    document.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
    QCOMPARE(document.toBytes(), after);
    // Asked after the write, so this is the encoding the document ended up with, not the one it
    // was read in.
    QCOMPARE(document.encoding(), encoding);
    // Reading the expected bytes afresh must detect the same encoding, or the value would come
    // back as other text. These values hold no line breaks, so they can be compared unchanged.
    QCOMPARE(IniDocument::fromBytes(after).readString(QStringLiteral("S"), QStringLiteral("K"), QString()), value);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestIniDocument)
#include "tst_inidocument.moc"
