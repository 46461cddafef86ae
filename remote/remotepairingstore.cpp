/*
 * Saves the remote control's password, port and pairings as JSON and reads them back, checking all
 * of it before any is handed on. read() looks at the file's permissions and owner first, then
 * gives its text to parse(), which returns either a complete RemoteKept or, through refusal(), an
 * empty one with a notice. write() makes the folder private and replaces the file with the text
 * from serialise(). What serialise() writes must stay within what parse() accepts, or the next
 * start loses every pairing.
 */
#include "remotepairingstore.h"

#include "remotecrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// The file's own name for what it is: a text that lacks it is some other program's.
const QString cFormat = QStringLiteral("nockline-remote-pairings");
// parse() takes exactly this number: once it is raised, files of earlier runs are refused unless
// parse() learns to read them too.
constexpr int cVersion = 1;
// Longer than any password the setup dialog takes; more is not ours.
constexpr qsizetype cLongestPassword = 1024;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString RemotePairingStore::defaultFile()
{
    // Without such a folder the name stays empty; read() then finds nothing and write() does
    // nothing.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/remote/pairings.json");
}

RemotePairingStore::Read RemotePairingStore::read() const
{
    // Neither case is a refusal, so the notice stays empty as well.
    if (m_fileName.isEmpty() || !QFileInfo::exists(m_fileName))
        return {};
    QFile file(m_fileName);
    // Someone else may have read or replaced the keys: they are no longer the judges' alone.
    const QFileInfo info(m_fileName);
    // Any one of these bits refuses the file: mode 0640 sets ReadGroup and is refused, 0600 sets
    // none of them. The owner is compared too, since the mode bits for group and others say
    // nothing about what a different owner can do.
    const auto open =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if ((file.permissions() & open) || info.ownerId() != ::geteuid())
        return refusal(m_fileName, tr("other users can read or change it"));
    if (!file.open(QIODevice::ReadOnly))
        return refusal(m_fileName, tr("it cannot be read (%1)").arg(file.errorString()));
    // One byte more than is ever ours tells a file too large to be ours.
    return parse(file.read(cLargestFile + 1), m_fileName);
}

RemotePairingStore::Read RemotePairingStore::refusal(const QString &fileName, const QString &why)
{
    // The first member is a fresh RemoteKept, so nothing parse() had already filled in gets out
    // with a refusal.
    return {{},
            tr("The phones' pairings were not restored from %1: %2. Phones paired before must pair again, with the "
               "password shown in Setup.")
                .arg(native(fileName), why)};
}

RemotePairingStore::Read RemotePairingStore::parse(const QByteArray &text, const QString &fileName)
{
    const auto refused = [&fileName](const QString &why) { return refusal(fileName, why); };
    // Comes before the JSON parser, which fails on an empty text as well and would have it
    // reported as foreign.
    if (text.trimmed().isEmpty())
        return refused(tr("the file is empty"));
    // read() passes on at most 524289 bytes, one above the limit of 524288, so a larger file of
    // whatever size is caught here.
    if (text.size() > cLargestFile)
        return refused(tr("it is not a Nockline pairings file"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A text that begins as ours and breaks off is ours, damaged; anything else is foreign.
        return refused(text.contains(cFormat.toUtf8()) ? tr("the file is damaged or cut short")
                                                       : tr("it is not a Nockline pairings file"));
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != cFormat)
        return refused(tr("it is not a Nockline pairings file"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // Version 2 is reported as newer; 0, or a version that is not a number, as damage.
    if (!version.isDouble() || version.toDouble() != cVersion)
        return refused(version.isDouble() && version.toDouble() > cVersion
                           ? tr("it was written by a newer version of Nockline")
                           : tr("the file is damaged or cut short"));

    const QString damaged = tr("the file is damaged or cut short");
    Read result;
    const QJsonValue password = root.value(QStringLiteral("password"));
    if (!password.isString() || password.toString().size() > cLongestPassword)
        return refused(damaged);
    result.kept.password = password.toString();
    const QJsonValue port = root.value(QStringLiteral("port"));
    // toInt() gives 0 for a number with a fraction, so 8472.5 is compared with 0 and refused. A
    // port of 0 passes and means that none was kept.
    if (!port.isDouble() || port.toDouble() < 0 || port.toDouble() > 65535 || port.toDouble() != double(port.toInt()))
        return refused(damaged);
    result.kept.port = static_cast<quint16>(port.toInt());
    const QJsonValue pairings = root.value(QStringLiteral("pairings"));
    if (!pairings.isArray())
        return refused(damaged);
    // The pairing table finds a device by its first match, so a second entry with the same id
    // could never be reached.
    QSet<QString> devices;
    for (const QJsonValue &entry : pairings.toArray()) {
        // An entry that is no object becomes an empty one here, so its fields can be read before
        // the entry itself is checked.
        const QJsonObject pairing = entry.toObject();
        const QString device = pairing.value(QStringLiteral("device")).toString();
        const QString key = pairing.value(QStringLiteral("key")).toString();
        const QJsonValue address = pairing.value(QStringLiteral("address"));
        const QDateTime lastSeen =
            QDateTime::fromString(pairing.value(QStringLiteral("lastSeen")).toString(), Qt::ISODateWithMs);
        // What the service itself makes: 128-bit ids, 256-bit keys, addresses it saw.
        if (!entry.isObject() || !RemoteCrypto::isLowerHex(device, 32, 32) || !RemoteCrypto::isLowerHex(key, 64, 64) ||
            !address.isString() || (!address.toString().isEmpty() && QHostAddress(address.toString()).isNull()) ||
            !lastSeen.isValid() || devices.contains(device))
            return refused(damaged);
        devices.insert(device);
        result.kept.pairings.append(
            {device, QByteArray::fromHex(key.toLatin1()), address.toString(), lastSeen.toUTC(), 0});
    }
    return result;
}

// The inverse of parse(): toHex() writes the lower-case digits that the check there demands, 64
// for a 32-byte key, and times go out in UTC with milliseconds. The connection count is left out,
// as it means nothing to the next run.
QByteArray RemotePairingStore::serialise(const RemoteKept &kept)
{
    QJsonArray pairings;
    for (const RemotePairing &pairing : kept.pairings)
        pairings.append(
            QJsonObject{{QStringLiteral("device"), pairing.deviceId},
                        {QStringLiteral("key"), QString::fromLatin1(pairing.key.toHex())},
                        {QStringLiteral("address"), pairing.address},
                        {QStringLiteral("lastSeen"), pairing.lastSeen.toUTC().toString(Qt::ISODateWithMs)}});
    const QJsonObject root{{QStringLiteral("format"), cFormat},
                           {QStringLiteral("version"), cVersion},
                           {QStringLiteral("password"), kept.password},
                           {QStringLiteral("port"), int(kept.port)},
                           {QStringLiteral("pairings"), pairings}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString RemotePairingStore::write(const RemoteKept &kept) const
{
    // Counts as success: without a file name there is nothing to keep.
    if (m_fileName.isEmpty())
        return QString();
    // mkpath() also succeeds on a folder that exists, so the permissions are set again at each
    // write. The owner's execute bit is needed to reach the file inside.
    const QString folder = QFileInfo(m_fileName).absolutePath();
    // The folder is the user's alone as well, so nobody else even sees the file come and go.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return tr("its folder %1 cannot be made the user's own").arg(native(folder));
    // Writes to a temporary file that takes the old one's place only in commit(); a return before
    // that leaves the old file as it was.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Restricted before the first byte of a key is in it; a file that cannot be is not written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return file.errorString();
    }
    // The result need not be looked at here: QSaveFile remembers a failed write, and commit() then
    // fails and keeps the old file.
    file.write(serialise(kept));
    if (!file.commit())
        return file.errorString();
    return QString();
}
