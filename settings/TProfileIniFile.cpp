#include "TProfileIniFile.h"

#include "EArcheryError.h"
#include "uStrictInt.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A link is written through to its target, as Windows does; replacing the link itself with a
// plain file would silently detach every other name of the settings file.
QString writeTarget(const QString &aFileName)
{
    const QFileInfo info(aFileName);
    if (!info.isSymLink())
        return aFileName;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

} // namespace

TProfileIniFile::TProfileIniFile(const QString &aFileName) : fFileName(aFileName)
{
    const QFileInfo info(aFileName);
    if (!info.exists())
        return;
    // Only a regular file is opened: a pipe or device could block or never end.
    QFile file(aFileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        fWritable = false;
        return;
    }
    // read() allocates what it is asked for up front: ask for the file's size, not the limit.
    const QByteArray bytes = file.read(qMin(file.size(), MaxFileSize) + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxFileSize) {
        fWritable = false;
        fTooLarge = file.error() == QFileDevice::NoError;
        return;
    }
    fDocument = TIniDocument::FromBytes(bytes);
}

QString TProfileIniFile::ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const
{
    return fDocument.ReadString(aSection, aKey, aDefault);
}

int TProfileIniFile::ReadInteger(const QString &aSection, const QString &aKey, int aDefault) const
{
    int value = aDefault;
    return TryStrToIntStrict(ReadString(aSection, aKey, QString()), value) ? value : aDefault;
}

bool TProfileIniFile::ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const
{
    return ReadInteger(aSection, aKey, aDefault ? 1 : 0) != 0;
}

void TProfileIniFile::WriteString(const QString &aSection, const QString &aKey, const QString &aValue)
{
    fDocument.WriteString(aSection, aKey, aValue);
    written();
}

void TProfileIniFile::WriteInteger(const QString &aSection, const QString &aKey, int aValue)
{
    WriteString(aSection, aKey, QString::number(aValue));
}

void TProfileIniFile::WriteBool(const QString &aSection, const QString &aKey, bool aValue)
{
    WriteString(aSection, aKey, aValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TProfileIniFile::EndUpdate()
{
    fDeferred = false;
    if (fPending)
        saveFile();
}

void TProfileIniFile::written()
{
    fPending = true;
    if (!fDeferred)
        saveFile();
}

void TProfileIniFile::saveFile()
{
    const QString failure = QStringLiteral("Unable to write to %1").arg(fFileName);
    if (fTooLarge)
        throw EArcheryError(failure +
                            QStringLiteral(": the file is too large to be a settings file (more than 1 MiB)."));
    if (!fWritable)
        throw EArcheryError(failure);
    const QByteArray bytes = fDocument.ToBytes();
    if (bytes.size() > MaxFileSize)
        throw EArcheryError(failure + QStringLiteral(": the settings would make the file larger than 1 MiB, too "
                                                     "large to be a settings file."));
    // Written beside the old file and renamed over it only when complete and flushed.
    // Unbuffered, because a buffered QSaveFile reports a disk that filled up half-way as a
    // successful commit; written directly, the short write shows in write()'s count.
    QSaveFile file(writeTarget(fFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit())
        throw EArcheryError(failure);
    fPending = false;
}
