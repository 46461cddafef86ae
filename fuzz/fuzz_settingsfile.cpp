// Feeds arbitrary bytes to the settings-file reader and to ClockSettings::loadFromFile.
// Besides crashes, hangs and sanitizer reports it stops on broken promises: an unchanged file
// is written back byte for byte (bytes that break the UTF-8 of a file marked as UTF-8 come back
// as replacement characters), a write changes only its own key, and whatever a file yields
// loads back the same after a save.

#include "archeryerror.h"
#include "inidocument.h"
#include "clocksettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

struct Key {
    const char16_t *section;
    const char16_t *key;
};

const Key kKeys[] = {
    {u"Tournament", u"Name"},
    {u"Waves", u"Enable"},
    {u"Waves", u"Count"},
    {u"Waves", u"Wave1"},
    {u"Waves", u"Wave2"},
    {u"Waves", u"Wave3"},
    {u"Waves", u"Reorder"},
    {u"Timing", u"TotalTime"},
    {u"Timing", u"RedTime"},
    {u"RemoteControl", u"Enable"},
    {u"RemoteControl", u"Password"},
    {u"Ads", u"path"},
    {u"music", u"PATH"},
    {u"", u"x"},
    {u"W", u""},
};

[[noreturn]] void broken(const char *what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

QString section(const Key &key)
{
    return QString::fromUtf16(key.section);
}
QString key(const Key &key)
{
    return QString::fromUtf16(key.key);
}

// What reading gives back for a value that was written.
QString asRead(QString raw)
{
    raw.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    raw.replace(u'\r', u' ');
    raw.replace(u'\n', u' ');
    qsizetype first = 0;
    qsizetype last = raw.size();
    while (first < last && (raw[first] == u' ' || raw[first] == u'\t'))
        ++first;
    while (last > first && (raw[last - 1] == u' ' || raw[last - 1] == u'\t'))
        --last;
    QString value = raw.sliced(first, last - first);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.left(IniDocument::maxValueLength);
}

void checkDocument(QByteArrayView bytes)
{
    const IniDocument document = IniDocument::fromBytes(bytes);
    QByteArray unchanged(bytes.data(), bytes.size());
    const IniEncoding encoding = document.encoding();
    if ((encoding == IniEncoding::Utf16Le || encoding == IniEncoding::Utf16Be) && unchanged.size() % 2 != 0)
        unchanged.chop(1); // half a UTF-16 code unit is no character
    if (encoding == IniEncoding::Utf8Bom && !isValidUtf8(bytes.sliced(3)))
        encodeIniText(decodeIniText(bytes, encoding), encoding, unchanged); // broken bytes read as U+FFFD
    if (document.toBytes() != unchanged)
        broken("an untouched file is not written back byte for byte");

    if (bytes.isEmpty())
        return;
    // The first byte picks the key, the rest is the value, read as Windows-1252 or UTF-16.
    const auto selector = static_cast<unsigned char>(bytes[0]);
    const Key &target = kKeys[selector % std::size(kKeys)];
    const QByteArrayView rest = bytes.sliced(1);
    const QString value = (selector & 0x80)
                              ? QString::fromUtf16(reinterpret_cast<const char16_t *>(rest.data()), rest.size() / 2)
                              : decodeIniText(rest, IniEncoding::Windows1252);

    IniDocument written = document;
    written.writeString(section(target), key(target), value);
    const IniDocument reread = IniDocument::fromBytes(written.toBytes());
    const QString missing = QStringLiteral("\x01missing");
    if (!key(target).isEmpty() && reread.readString(section(target), key(target), missing) != asRead(value))
        broken("a written value does not read back");
    for (const Key &other : kKeys) {
        if (QString::compare(section(other), section(target), Qt::CaseInsensitive) == 0 &&
            QString::compare(key(other), key(target), Qt::CaseInsensitive) == 0)
            continue;
        if (reread.readString(section(other), key(other), missing) !=
            document.readString(section(other), key(other), missing))
            broken("a write changed another key");
    }
}

void checkLoadSaveLoad(QByteArrayView bytes)
{
    static const QString fileName =
        QDir::temp().filePath(QStringLiteral("fuzz_settingsfile_%1.nclk").arg(QCoreApplication::applicationPid()));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), bytes.size()) != bytes.size())
            broken("cannot write the fuzz file");
    }
    ClockSettings loaded;
    loaded.loadFromFile(fileName);
    if (loaded.currentFileName() != fileName)
        broken("an existing file was not loaded");
    const int expectedNames = qBound(0, loaded.numberOfWaves(), ClockSettings::maxWaveKeys);
    if (loaded.waves().size() != expectedNames)
        broken("the wave names do not match the count");
    try {
        loaded.saveToFile(fileName);
    } catch (const ArcheryError &) {
        return; // a file too large to be settings is refused, never truncated
    }
    ClockSettings again;
    again.loadFromFile(fileName);
    if (again.numberOfWaves() != loaded.numberOfWaves() || again.enableWaves() != loaded.enableWaves() ||
        again.reorderWavesAfterEnd() != loaded.reorderWavesAfterEnd() ||
        again.totalShootingTime() != loaded.totalShootingTime() ||
        again.yellowShootingTime() != loaded.yellowShootingTime() ||
        again.redPrepareTime() != loaded.redPrepareTime() ||
        again.oneArrowShootingTime() != loaded.oneArrowShootingTime() ||
        again.enableRemoteControl() != loaded.enableRemoteControl() || again.enableAdds() != loaded.enableAdds() ||
        again.enableMusic() != loaded.enableMusic() || again.enableDisplays() != loaded.enableDisplays())
        broken("a number or switch changed on save and load");
    if (again.tournamentName() != asRead(loaded.tournamentName()) || again.password() != asRead(loaded.password()))
        broken("a text changed on save and load beyond the reading rules");
    if (again.waves().size() != loaded.waves().size())
        broken("the number of wave names changed on save and load");
    for (qsizetype i = 0; i < loaded.waves().size(); ++i) {
        if (again.waves()[i] != asRead(loaded.waves()[i]))
            broken("a wave name changed on save and load beyond the reading rules");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDocument(bytes);
    checkLoadSaveLoad(bytes);
    return 0;
}
