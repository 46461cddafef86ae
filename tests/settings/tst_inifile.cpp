/*
 * Checks on real files in a temporary folder what IniFile reads, what it writes byte for byte, and
 * what it leaves behind when a write is refused. Before each test function and each data row,
 * init() makes a fresh folder, so no case sees another's files. The usual path is to prepare a
 * file with writeFile(), run the IniFile calls, then compare the bytes from readFile() and the
 * folder's listing. Failures come back as text through writeError(), and FileSizeLimit makes the
 * system refuse a write part of the way through. The code relies on POSIX calls for limits,
 * signals and pipes.
 */
#include "archeryerror.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

// A failed QVERIFY or QCOMPARE returns from this helper only, not from the calling test. The
// failure is recorded all the same, and the test goes on to its next line.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened yields a marker text instead of an empty array, so a missing file
// cannot pass for an empty one in a comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Turns the outcome of one write into a comparable text: the exception's message, or a null string
// when nothing was thrown. Exceptions of other types pass through and fail the test.
QString writeError(IniFile &ini, const QString &value)
{
    try {
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
    } catch (const ArcheryError &e) {
        return e.message();
    }
    return QString();
}

// Lets no file of this process grow beyond a size, so that a write fails half-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
        // lets the write return an error instead. This has to come before the limit is set.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler does, so the signal's default action is not
        // active while the small limit still holds.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void eachWriteReachesTheDiskAtOnce();
    void deferredWritesReachTheDiskTogether();
    void readsNumbersStrictly_data();
    void readsNumbersStrictly();
    void unwritableTargetThrowsAndChangesNothing_data();
    void unwritableTargetThrowsAndChangesNothing();
    void failedWriteLeavesTheOldFile();
    void writesThroughALink();
    void specialFileIsNeitherReadNorReplaced();

private:
    // Replaced by init(). Assigning the new folder destroys the previous QTemporaryDir, which
    // removes the old folder with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestIniFile::eachWriteReachesTheDiskAtOnce()
{
    const QString file = path(QStringLiteral("a.nclk"));
    IniFile ini(file);
    // Reading from a file that does not exist gives the caller's default and must not create the
    // file, as the next check shows.
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    QVERIFY(!QFile::exists(file));
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    QCOMPARE(readFile(file), QByteArray("[S]\r\nK=v\r\n"));
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("N"), -42);
    ini.writeBool(QStringLiteral("T"), QStringLiteral("B"), false);
    // Pins the layout: CRLF line ends, a new key at the end of its section, an empty line before a
    // new section, and false written as 0.
    QCOMPARE(readFile(file), QByteArray("[S]\r\nK=v\r\nN=-42\r\n\r\n[T]\r\nB=0\r\n"));
    // The folder holds nothing else, so a helper file used while writing would be noticed here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("a.nclk")});
}

void TestIniFile::deferredWritesReachTheDiskTogether()
{
    const QString file = path(QStringLiteral("a.nclk"));
    writeFile(file, "; mine\r\n");
    IniFile ini(file);
    ini.beginUpdate();
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    ini.writeBool(QStringLiteral("S"), QStringLiteral("B"), true);
    // Between beginUpdate() and endUpdate() the disk keeps its old bytes, although two values have
    // been written.
    QCOMPARE(readFile(file), QByteArray("; mine\r\n"));
    ini.endUpdate();
    // The existing comment line survives, and the two keys follow in the order they were written.
    QCOMPARE(readFile(file), QByteArray("; mine\r\n\r\n[S]\r\nK=v\r\nB=1\r\n"));
}

void TestIniFile::readsNumbersStrictly_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");

    // Defaults: 10 for the integer, true for the Boolean.
    QTest::newRow("decimal") << QByteArray("15") << 15 << true;
    // The rows with 0 are the ones that prove the Boolean was read, since false differs from the
    // default true.
    QTest::newRow("zero is false") << QByteArray("0") << 0 << false;
    QTest::newRow("2 is true") << QByteArray("2") << 2 << true;
    QTest::newRow("negative is true") << QByteArray("-1") << -1 << true;
    QTest::newRow("0x hex") << QByteArray("0x0F") << 15 << true;
    QTest::newRow("dollar hex") << QByteArray("$0F") << 15 << true;
    // Blanks on both sides are dropped here, although strictint's parser on its own refuses a
    // trailing one.
    QTest::newRow("blank padded") << QByteArray("  12  ") << 12 << true;
    QTest::newRow("quoted") << QByteArray("\"0\"") << 0 << false;
    QTest::newRow("unit after number") << QByteArray("15s") << 10 << true;
    QTest::newRow("word") << QByteArray("abc") << 10 << true;
    QTest::newRow("true is no number") << QByteArray("true") << 10 << true;
    QTest::newRow("yes is no number") << QByteArray("yes") << 10 << true;
    QTest::newRow("empty") << QByteArray("") << 10 << true;
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would read as 0 and false, so 10
    // and true show that it is refused and not wrapped.
    QTest::newRow("beyond 32 bits") << QByteArray("4294967296") << 10 << true;
}

void TestIniFile::readsNumbersStrictly()
{
    QFETCH(QByteArray, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    const QString file = path(QStringLiteral("n.nclk"));
    writeFile(file, "[S]\r\nK=" + value + "\r\n");
    const IniFile ini(file);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 10), integer);
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), boolean);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("missing"), 10), 10);
    // The default is false here and true above, so a fixed answer for a missing key could not pass
    // both checks.
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("missing"), false), false);
}

void TestIniFile::unwritableTargetThrowsAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("existing"); // content of the file of that name, if any
    QTest::addColumn<QString>("reason");      // after "Unable to write to <file>"

    QTest::newRow("folder missing") << QStringLiteral("missing/a.nclk") << QByteArray() << QString();
    QTest::newRow("name of a folder") << QStringLiteral("folder") << QByteArray() << QString();
    // The section line and "K=" take 7 bytes, so this file is 7 bytes over maxFileSize. It does
    // hold S/K, yet the test expects the default: an oversized file reads as empty.
    QTest::newRow("file too large to be settings")
        << QStringLiteral("big.nclk") << QByteArray("[S]\r\nK=" + QByteArray(IniFile::maxFileSize, 'x'))
        << QStringLiteral(": the file is too large to be a settings file (more than 1 MiB).");
    // 7 bytes plus maxFileSize - 7 is exactly maxFileSize. The file may still be read, but adding
    // section S goes over the limit.
    QTest::newRow("write that would make the file too large")
        << QStringLiteral("full.nclk") << QByteArray("[T]\r\nL=" + QByteArray(IniFile::maxFileSize - 7, 'x'))
        << QStringLiteral(": the settings would make the file larger than 1 MiB, too large to be a settings file.");
}

void TestIniFile::unwritableTargetThrowsAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, existing);
    QFETCH(QString, reason);
    // Made for each row, though one row alone uses it as the target. It has to exist before the
    // listing is taken.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString file = path(name);
    if (!existing.isEmpty())
        writeFile(file, existing);
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    IniFile ini(file);
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(writeError(ini, QStringLiteral("v")), QStringLiteral("Unable to write to ") + file + reason);

    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // QVERIFY reports just the expression on failure, not the megabyte of content on each side.
    if (!existing.isEmpty())
        QVERIFY(readFile(file) == existing);
    // The listing above does not look inside the folder, so a stray file put there is looked for
    // separately.
    QVERIFY(QDir(path(QStringLiteral("folder"))).isEmpty());
}

void TestIniFile::failedWriteLeavesTheOldFile()
{
    // The disk refuses the new content half-way (here: a file size limit); the old file must
    // survive whole and no temporary file may be left behind.
    const QString file = path(QStringLiteral("a.nclk"));
    const QByteArray old("; kept\r\n[S]\r\nK=old\r\n");
    writeFile(file, old);
    IniFile ini(file);
    QString error;
    {
        // The old file takes 20 bytes and fits, while the new content is 1017 bytes and breaks off
        // at 256. The block ends the limit before the checks below run.
        const FileSizeLimit limit(256);
        error = writeError(ini, QString(1000, QLatin1Char('n')));
    }
    QCOMPARE(error, QStringLiteral("Unable to write to ") + file);
    QCOMPARE(readFile(file), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.nclk")});
}

void TestIniFile::writesThroughALink()
{
    const QString target = path(QStringLiteral("real.nclk"));
    const QString link = path(QStringLiteral("link.nclk"));
    writeFile(target, "[S]\r\nK=old\r\n");
    QVERIFY(QFile::link(target, link));
    IniFile ini(link);
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("old"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new"));
    // Renaming a new file onto the link's own path would turn the link into a plain file. The link
    // must survive and its target receive the content.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), QByteArray("[S]\r\nK=new\r\n"));
}

void TestIniFile::specialFileIsNeitherReadNorReplaced()
{
    // A pipe would block a plain open for ever; it must read as empty and refuse writes.
    const QString fifo = path(QStringLiteral("pipe.nclk"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    IniFile ini(fifo);
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(writeError(ini, QStringLiteral("v")), QStringLiteral("Unable to write to ") + fifo);
    // lstat() looks at the name itself without opening it, so the check cannot block on the pipe.
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
