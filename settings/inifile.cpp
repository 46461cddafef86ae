#include "inifile.h"

#include "archeryerror.h"
#include "strictint.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// A link is written through to its target, as Windows does; replacing the link itself with a
// plain file would silently detach every other name of the settings file.
QString writeTarget(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return;
    // Only a regular file is opened: a pipe or device could block or never end.
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_writable = false;
        return;
    }
    // read() allocates what it is asked for up front: ask for the file's size, not the limit.
    const QByteArray bytes = file.read(qMin(file.size(), maxFileSize) + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxFileSize) {
        m_writable = false;
        m_tooLarge = file.error() == QFileDevice::NoError;
        return;
    }
    m_document = IniDocument::fromBytes(bytes);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return m_document.readString(section, key, defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = defaultValue;
    const QString text = readString(section, key, QString());
    if (tryStrToIntStrict(text, value))
        return value;
    // An empty value is an unset one; anything else was meant to say something.
    if (!text.isEmpty() && std::none_of(m_unreadable.cbegin(), m_unreadable.cend(), [&](const UnreadableValue &seen) {
            return seen.section.compare(section, Qt::CaseInsensitive) == 0 &&
                   seen.key.compare(key, Qt::CaseInsensitive) == 0;
        }))
        m_unreadable.append({section, key, text});
    return defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_document.writeString(section, key, value);
    written();
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::endUpdate()
{
    m_deferred = false;
    if (m_pending)
        saveFile();
}

void IniFile::written()
{
    m_pending = true;
    if (!m_deferred)
        saveFile();
}

void IniFile::saveFile()
{
    const QString failure = QCoreApplication::translate("IniFile", "Unable to write to %1").arg(m_fileName);
    if (m_tooLarge)
        throw ArcheryError(QCoreApplication::translate("IniFile", "Unable to write to %1: the file is too large to "
                                                                  "be a settings file (more than 1 MiB).")
                               .arg(m_fileName));
    if (!m_writable)
        throw ArcheryError(failure);
    const QByteArray bytes = m_document.toBytes();
    if (bytes.size() > maxFileSize)
        throw ArcheryError(QCoreApplication::translate("IniFile", "Unable to write to %1: the settings would make the "
                                                                  "file larger than 1 MiB, too large to be a settings "
                                                                  "file.")
                               .arg(m_fileName));
    // Written beside the old file and renamed over it only when complete and flushed.
    // Unbuffered, because a buffered QSaveFile reports a disk that filled up half-way as a
    // successful commit; written directly, the short write shows in write()'s count.
    QSaveFile file(writeTarget(m_fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit())
        throw ArcheryError(failure);
    m_pending = false;
}
