// Feeds arbitrary bytes to the settings-file reader and to TArcheryTimerSetup::LoadFromFile.
// Besides crashes, hangs and sanitizer reports it stops on broken promises: an unchanged file
// is written back byte for byte (bytes that break the UTF-8 of a file marked as UTF-8 come back
// as replacement characters), a write changes only its own key, and whatever a file yields
// loads back the same after a save.

#include "EArcheryError.h"
#include "TIniDocument.h"
#include "uSetupClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

struct TKey {
    const char16_t *Section;
    const char16_t *Key;
};

const TKey kKeys[] = {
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

[[noreturn]] void broken(const char *aWhat)
{
    std::fprintf(stderr, "broken promise: %s\n", aWhat);
    std::abort();
}

QString section(const TKey &aKey)
{
    return QString::fromUtf16(aKey.Section);
}
QString key(const TKey &aKey)
{
    return QString::fromUtf16(aKey.Key);
}

// What reading gives back for a value that was written.
QString asRead(QString aValue)
{
    aValue.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    aValue.replace(u'\r', u' ');
    aValue.replace(u'\n', u' ');
    qsizetype first = 0;
    qsizetype last = aValue.size();
    while (first < last && (aValue[first] == u' ' || aValue[first] == u'\t'))
        ++first;
    while (last > first && (aValue[last - 1] == u' ' || aValue[last - 1] == u'\t'))
        --last;
    QString value = aValue.sliced(first, last - first);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.left(TIniDocument::MaxValueLength);
}

void checkDocument(QByteArrayView aBytes)
{
    const TIniDocument document = TIniDocument::FromBytes(aBytes);
    QByteArray unchanged(aBytes.data(), aBytes.size());
    const TIniEncoding encoding = document.Encoding();
    if ((encoding == TIniEncoding::Utf16Le || encoding == TIniEncoding::Utf16Be) && unchanged.size() % 2 != 0)
        unchanged.chop(1); // half a UTF-16 code unit is no character
    if (encoding == TIniEncoding::Utf8Bom && !IsValidUtf8(aBytes.sliced(3)))
        EncodeIniText(DecodeIniText(aBytes, encoding), encoding, unchanged); // broken bytes read as U+FFFD
    if (document.ToBytes() != unchanged)
        broken("an untouched file is not written back byte for byte");

    if (aBytes.isEmpty())
        return;
    // The first byte picks the key, the rest is the value, read as Windows-1252 or UTF-16.
    const auto selector = static_cast<unsigned char>(aBytes[0]);
    const TKey &target = kKeys[selector % std::size(kKeys)];
    const QByteArrayView rest = aBytes.sliced(1);
    const QString value = (selector & 0x80)
                              ? QString::fromUtf16(reinterpret_cast<const char16_t *>(rest.data()), rest.size() / 2)
                              : DecodeIniText(rest, TIniEncoding::Windows1252);

    TIniDocument written = document;
    written.WriteString(section(target), key(target), value);
    const TIniDocument reread = TIniDocument::FromBytes(written.ToBytes());
    const QString missing = QStringLiteral("\x01missing");
    if (!key(target).isEmpty() && reread.ReadString(section(target), key(target), missing) != asRead(value))
        broken("a written value does not read back");
    for (const TKey &other : kKeys) {
        if (QString::compare(section(other), section(target), Qt::CaseInsensitive) == 0 &&
            QString::compare(key(other), key(target), Qt::CaseInsensitive) == 0)
            continue;
        if (reread.ReadString(section(other), key(other), missing) !=
            document.ReadString(section(other), key(other), missing))
            broken("a write changed another key");
    }
}

void checkLoadSaveLoad(QByteArrayView aBytes)
{
    static const QString fileName =
        QDir::temp().filePath(QStringLiteral("fuzz_settingsfile_%1.nclk").arg(QCoreApplication::applicationPid()));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(aBytes.data(), aBytes.size()) != aBytes.size())
            broken("cannot write the fuzz file");
    }
    TArcheryTimerSetup loaded;
    loaded.LoadFromFile(fileName);
    if (loaded.CurrentFileName() != fileName)
        broken("an existing file was not loaded");
    const int expectedNames = qBound(0, loaded.NumberOfWaves(), TArcheryTimerSetup::MaxWaveKeys);
    if (loaded.Waves().size() != expectedNames)
        broken("the wave names do not match the count");
    try {
        loaded.SaveToFile(fileName);
    } catch (const EArcheryError &) {
        return; // a file too large to be settings is refused, never truncated
    }
    TArcheryTimerSetup again;
    again.LoadFromFile(fileName);
    if (again.NumberOfWaves() != loaded.NumberOfWaves() || again.EnableWaves() != loaded.EnableWaves() ||
        again.ReorderWavesAfterEnd() != loaded.ReorderWavesAfterEnd() ||
        again.TotalShootingTime() != loaded.TotalShootingTime() ||
        again.YellowShootingTime() != loaded.YellowShootingTime() ||
        again.RedPrepareTime() != loaded.RedPrepareTime() ||
        again.OneArrowShootingTime() != loaded.OneArrowShootingTime() ||
        again.EnableRemoteControl() != loaded.EnableRemoteControl() || again.EnableAdds() != loaded.EnableAdds() ||
        again.EnableMusic() != loaded.EnableMusic())
        broken("a number or switch changed on save and load");
    if (again.TournamentName() != asRead(loaded.TournamentName()) || again.Password() != asRead(loaded.Password()))
        broken("a text changed on save and load beyond the reading rules");
    if (again.Waves().size() != loaded.Waves().size())
        broken("the number of wave names changed on save and load");
    for (qsizetype i = 0; i < loaded.Waves().size(); ++i) {
        if (again.Waves()[i] != asRead(loaded.Waves()[i]))
            broken("a wave name changed on save and load beyond the reading rules");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *aData, std::size_t aSize)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(aData), qsizetype(aSize));
    checkDocument(bytes);
    checkLoadSaveLoad(bytes);
    return 0;
}
