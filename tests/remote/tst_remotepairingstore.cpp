// The remote control's store for the next run: what it refuses (damaged, cut short, empty,
// foreign, open to others) and that a refusal keeps nothing of the file; what it writes comes
// back whole, and only the user can read it.
#include "remotepairingstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The table of damaged texts spells this password, the key and other sample values out again.
// Change them in both places, or changed() stops the run.
const QString password = u"k7pm-x3qa-9fhe-2wdn"_s;
const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");

// The sample that the tests write and read back. Its two entries differ on purpose-relevant
// points: an IPv4 and an IPv6 address, and a time with and without milliseconds.
RemoteKept twoPhones()
{
    RemoteKept kept;
    kept.password = password;
    kept.port = 8473;
    // The 250 ms are compared after a round trip, so a time stored in whole seconds would fail
    // there.
    kept.pairings.append({u"0123456789abcdef0123456789abcdef"_s, key, u"192.168.1.20"_s,
                          QDateTime(QDate(2024, 6, 1), QTime(9, 30, 15, 250), Qt::UTC), 0});
    // Bytes of 0xfe are not valid UTF-8, so this key survives only if it is encoded, not stored as
    // text.
    kept.pairings.append({u"fedcba9876543210fedcba9876543210"_s, QByteArray(32, '\xfe'), u"fe80::1"_s,
                          QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 0});
    return kept;
}

QByteArray written()
{
    return RemotePairingStore::serialise(twoPhones());
}

// The written text with one piece replaced: a file changed by hand, or by a bit gone wrong.
QByteArray changed(const char *from, const char *to)
{
    QByteArray text = written();
    // Only the first match is replaced. A piece that occurs in both pairings would be changed in
    // the first one written.
    const qsizetype at = text.indexOf(from);
    // A piece that is not found means that the table and the written format have drifted apart.
    // The run stops, since the row would no longer test what its name says.
    if (at < 0)
        qFatal("'%s' is not in the written file", from);
    return text.replace(at, qsizetype(qstrlen(from)), to);
}

QFileDevice::Permissions userOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

void writeFile(const QString &name, const QByteArray &text, QFileDevice::Permissions permissions)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // The permissions are set explicitly after writing, so they do not depend on the umask of
    // whoever runs the tests. A QVERIFY that fails in this helper leaves the helper only; the
    // calling test goes on, marked as failed.
    QVERIFY(file.setPermissions(permissions));
}

} // namespace

class TestRemotePairingStore : public QObject {
    Q_OBJECT
private slots:
    void textIsReadWithCare_data();
    void textIsReadWithCare();
    void fileIsReadWithCare_data();
    void fileIsReadWithCare();
    void whatIsWrittenComesBackWhole();
    void onlyTheUserCanReadWhatIsWritten();
    void aStoreThatCannotBeWrittenSaysWhy();
};

void TestRemotePairingStore::textIsReadWithCare_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("refusal"); // empty: read
    const QString damaged = u"damaged or cut short"_s;
    const QString foreign = u"not a Nockline pairings file"_s;
    QTest::newRow("as written") << written() << QString();
    QTest::newRow("empty") << QByteArray() << u"empty"_s;
    QTest::newRow("only blanks") << "  \n\n"_ba << u"empty"_s;
    // Two thirds of the text still show whose file it is, so the notice speaks of damage. Six
    // bytes, two rows below, do not, and are called foreign.
    QTest::newRow("cut short") << written().left(written().size() * 2 / 3) << damaged;
    QTest::newRow("last brace gone") << written().chopped(2) << damaged;
    QTest::newRow("cut before it says what it is") << written().left(6) << foreign;
    QTest::newRow("zeros, as a disk leaves a file it lost") << QByteArray(written().size(), '\0') << foreign;
    QTest::newRow("another program's JSON") << R"({"window":{"x":10}})"_ba << foreign;
    QTest::newRow("a list, not an object") << "[1, 2]"_ba << foreign;
    QTest::newRow("an INI file") << "[RemoteControl]\nPassword=abc\n"_ba << foreign;
    // Blanks after the closing brace are valid JSON, so nothing but the size can refuse this text.
    // It is called foreign although its beginning is right.
    QTest::newRow("too large") << written() + QByteArray(RemotePairingStore::cLargestFile, ' ') << foreign;
    QTest::newRow("a newer version") << changed("\"version\": 1", "\"version\": 2") << u"newer version"_s;
    QTest::newRow("version as text") << changed("\"version\": 1", "\"version\": \"1\"") << damaged;
    // With its name misspelt the version counts as missing, and a file without one is not taken
    // for version 1.
    QTest::newRow("version missing") << changed("\"version\": 1", "\"versio\": 1") << damaged;
    QTest::newRow("password not text") << changed("\"password\": \"k7pm-x3qa-9fhe-2wdn\"", "\"password\": 7")
                                       << damaged;
    // One above 65535; forced into a quint16 it would turn into 0.
    QTest::newRow("port beyond the last") << changed("\"port\": 8473", "\"port\": 65536") << damaged;
    QTest::newRow("port a fraction") << changed("\"port\": 8473", "\"port\": 8473.5") << damaged;
    // The real list moves to the name "x", so the text stays valid JSON and only the type of
    // "pairings" is wrong.
    QTest::newRow("pairings not a list") << changed("\"pairings\": [", "\"pairings\": 5, \"x\": [") << damaged;
    // 32 hex digits are 16 bytes, half of the 32 a key has.
    QTest::newRow("a key cut short") << changed("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
                                                "00112233445566778899aabbccddeeff")
                                     << damaged;
    // The text keeps its 64 characters, but QByteArray::fromHex skips what is not hex: decoding
    // alone would give 31 bytes and no error.
    QTest::newRow("a key not hex") << changed("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
                                              "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff")
                                   << damaged;
    QTest::newRow("a device id in capitals")
        << changed("0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDEF") << damaged;
    // The second pairing gets the id of the first. Each entry is fine by itself, so the ids have
    // to be compared across the list.
    QTest::newRow("the same phone twice")
        << changed("fedcba9876543210fedcba9876543210", "0123456789abcdef0123456789abcdef") << damaged;
    QTest::newRow("an address that is none") << changed("192.168.1.20", "<b>judge</b>") << damaged;
    QTest::newRow("a time that is none") << changed("2024-06-01T10:00:00.000Z", "yesterday") << damaged;
    // The two good pairings after the number do not save the file: one bad entry refuses it whole.
    QTest::newRow("a pairing that is a number") << changed("\"pairings\": [", "\"pairings\": [ 7,") << damaged;
}

void TestRemotePairingStore::textIsReadWithCare()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    // parse works on the text alone; the path is there to be named in the notice, and no such file
    // has to exist.
    const RemotePairingStore::Read read = RemotePairingStore::parse(text, u"/home/judge/pairings.json"_s);
    if (refusal.isEmpty()) {
        QCOMPARE(read.notice, QString());
        QCOMPARE(read.kept.password, password);
        QCOMPARE(read.kept.pairings.size(), 2);
        return;
    }
    QVERIFY2(read.notice.contains(refusal), qPrintable(read.notice));
    // The operator learns which file and what it means; nothing of it is half used.
    QVERIFY(read.notice.contains(QDir::toNativeSeparators(u"/home/judge/pairings.json"_s)));
    QVERIFY(read.notice.contains(u"pair again"_s));
    QCOMPARE(read.kept.password, QString());
    QCOMPARE(read.kept.port, quint16(0));
    QVERIFY(read.kept.pairings.isEmpty());
    // A notice is shown and may be photographed: it holds no secret of the file.
    QVERIFY(!read.notice.contains(password));
    QVERIFY(!read.notice.contains(QString::fromLatin1(key.toHex())));
}

void TestRemotePairingStore::fileIsReadWithCare_data()
{
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<QString>("refusal"); // empty: read
    QTest::newRow("the user's alone") << userOnly() << false << QString();
    QTest::newRow("the group may read it")
        << (userOnly() | QFileDevice::ReadGroup) << false << u"other users can read or change it"_s;
    QTest::newRow("anyone may read it") << (userOnly() | QFileDevice::ReadGroup | QFileDevice::ReadOther) << false
                                        << u"other users can read or change it"_s;
    QTest::newRow("the group may change it")
        << (userOnly() | QFileDevice::WriteGroup) << false << u"other users can read or change it"_s;
    // The permissions column plays no part in this row: the folder gets its own further down.
    QTest::newRow("a folder where the file should be") << userOnly() << true << u"cannot be read"_s;
}

void TestRemotePairingStore::fileIsReadWithCare()
{
    QFETCH(QFileDevice::Permissions, permissions);
    QFETCH(bool, folderInItsPlace);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    const QString name = folder.filePath(u"pairings.json"_s);
    if (folderInItsPlace) {
        QVERIFY(QDir().mkpath(name));
        // A folder needs the execute bit to be entered. Group and others get nothing, so the
        // refusal must come from its being a folder and not from the rule on other users.
        QVERIFY(QFile::setPermissions(name, userOnly() | QFileDevice::ExeOwner));
    } else {
        writeFile(name, written(), permissions);
    }
    const RemotePairingStore::Read read = RemotePairingStore(name).read();
    if (refusal.isEmpty()) {
        QCOMPARE(read.notice, QString());
        QCOMPARE(read.kept.pairings.size(), 2);
        return;
    }
    QVERIFY2(read.notice.contains(refusal), qPrintable(read.notice));
    QVERIFY(read.kept.pairings.isEmpty());
    QCOMPARE(read.kept.password, QString());
}

void TestRemotePairingStore::whatIsWrittenComesBackWhole()
{
    QTemporaryDir folder;
    // The folder "remote" does not exist yet, so the write below also has to create it.
    const RemotePairingStore store(folder.filePath(u"remote/pairings.json"_s));
    // The first start finds nothing, and says nothing about it.
    QCOMPARE(store.read().notice, QString());
    QCOMPARE(store.read().kept.password, QString());

    const RemoteKept kept = twoPhones();
    // write returns an empty text on success and the reason on failure.
    QCOMPARE(store.write(kept), QString());
    const RemoteKept back = store.read().kept;
    QCOMPARE(back.password, kept.password);
    QCOMPARE(back.port, kept.port);
    QCOMPARE(back.pairings.size(), kept.pairings.size());
    // The order of the pairings is kept as well, since entries are compared by position.
    for (qsizetype i = 0; i < kept.pairings.size(); ++i) {
        QCOMPARE(back.pairings[i].deviceId, kept.pairings[i].deviceId);
        QCOMPARE(back.pairings[i].key, kept.pairings[i].key);
        QCOMPARE(back.pairings[i].address, kept.pairings[i].address);
        QCOMPARE(back.pairings[i].lastSeen, kept.pairings[i].lastSeen);
        QCOMPARE(back.pairings[i].connections, 0);
    }

    // Every pairing ended: that too is kept, not mistaken for no file.
    RemoteKept none;
    // The port is left at its default, so a file written without a chosen port must also be read
    // back without a notice.
    none.password = password;
    QCOMPARE(store.write(none), QString());
    const RemotePairingStore::Read emptied = store.read();
    QCOMPARE(emptied.notice, QString());
    QCOMPARE(emptied.kept.password, password);
    QVERIFY(emptied.kept.pairings.isEmpty());
}

void TestRemotePairingStore::onlyTheUserCanReadWhatIsWritten()
{
    QTemporaryDir home;
    const QString folder = home.filePath(u"share/remote"_s);
    const QString name = folder + u"/pairings.json"_s;
    // A folder and a file left open by something else are closed by the next write.
    QVERIFY(QDir().mkpath(folder));
    // Readable and enterable for everyone, 0755 in Unix terms; the write must bring it down to
    // 0700.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther));
    // The old content is no valid pairings file, which must not keep write from replacing it.
    writeFile(name, "{}", userOnly() | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    QCOMPARE(RemotePairingStore(name).write(twoPhones()), QString());

    // Qt's permissions name the owner twice, as owner and as user.
    const auto ownerBits = [](QFileDevice::Permissions p) {
        // The user bits are masked out so that whole sets can be compared. Group and other bits
        // stay in, and a single one left on the file or folder fails the test.
        return p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    QCOMPARE(ownerBits(QFile::permissions(name)), userOnly());
    // Unlike the file, the folder keeps the execute bit, without which its owner could not reach
    // the file.
    QCOMPARE(ownerBits(QFile::permissions(folder)),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Only the file itself: no copy of the keys is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{u"pairings.json"_s});
}

void TestRemotePairingStore::aStoreThatCannotBeWrittenSaysWhy()
{
    QTemporaryDir home;
    // A file where its folder should be.
    writeFile(home.filePath(u"remote"_s), "x", userOnly());
    // The parent of the file is itself a plain file, so no folder can be made there whatever
    // rights the user has. A case built on permissions would pass unnoticed for root.
    const RemotePairingStore store(home.filePath(u"remote/pairings.json"_s));
    // Only that a reason is given is checked, not its wording, part of which may come from the
    // system.
    QVERIFY(!store.write(twoPhones()).isEmpty());
}

QTEST_GUILESS_MAIN(TestRemotePairingStore)
#include "tst_remotepairingstore.moc"
