#include "iniencoding.h"

#include <array>
#include <cstring>

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool encode1252Char(char16_t charValue, char &aByte)
{
    if (charValue < 0x80 || (charValue >= 0xA0 && charValue <= 0xFF)) {
        aByte = static_cast<char>(charValue);
        return true;
    }
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == charValue) {
            aByte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool hasUnpairedSurrogate(QStringView aText)
{
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

bool startsWith(QByteArrayView aBytes, QByteArrayView prefix)
{
    return aBytes.startsWith(prefix);
}

const QByteArrayView kBomUtf8("\xEF\xBB\xBF", 3);
const QByteArrayView kBomUtf16Le("\xFF\xFE", 2);
const QByteArrayView kBomUtf16Be("\xFE\xFF", 2);

QString decodeUtf16(QByteArrayView aBytes, bool littleEndian)
{
    QString text(aBytes.size() / 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i + 1 < aBytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(aBytes[i]);
        const auto second = static_cast<unsigned char>(aBytes[i + 1]);
        *out++ = littleEndian ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
    }
    return text;
}

// The length of the well-formed UTF-8 sequence at aAt (strict: no overlong forms, no surrogates,
// nothing above U+10FFFF); when it is broken, minus the length of its longest well-formed start,
// at least 1: the bytes that one replacement character stands for.
qsizetype utf8Sequence(QByteArrayView aBytes, qsizetype aAt)
{
    const auto lead = static_cast<unsigned char>(aBytes[aAt]);
    if (lead < 0x80)
        return 1;
    int continuation = 0;
    unsigned char low = 0x80; // allowed range of the first continuation byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k <= continuation; ++k) {
        if (aAt + k >= aBytes.size())
            return -k;
        const auto byte = static_cast<unsigned char>(aBytes[aAt + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
            return -k;
    }
    return continuation + 1;
}

// Each broken sequence becomes one replacement character. Written out because QString::fromUtf8
// drops a byte order mark at the start, which would lose a U+FEFF that the file holds after its
// own mark.
QString decodeUtf8(QByteArrayView aBytes)
{
    // Never more UTF-16 units than bytes.
    QString text(aBytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    qsizetype i = 0;
    while (i < aBytes.size()) {
        const auto lead = static_cast<unsigned char>(aBytes[i]);
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        const qsizetype length = utf8Sequence(aBytes, i);
        if (length < 0) {
            *out++ = QChar::ReplacementCharacter;
            i -= length;
            continue;
        }
        char32_t code = lead & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(aBytes[i + k]) & 0x3F);
        if (code > 0xFFFF) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
        i += length;
    }
    text.truncate(out - begin);
    return text;
}

// Where the first byte at or after aFrom that is not ASCII is, or the size.
qsizetype skipAscii(QByteArrayView aBytes, qsizetype aFrom)
{
    const char *const data = aBytes.data();
    qsizetype i = aFrom;
    // Eight bytes at a time: settings files are mostly ASCII.
    for (quint64 word = 0; i + 8 <= aBytes.size(); i += 8) {
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < aBytes.size() && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

void encodeUtf16(QStringView aText, bool littleEndian, QByteArray &aBytes)
{
    const qsizetype start = aBytes.size();
    aBytes.resize(start + aText.size() * 2);
    char *out = aBytes.data() + start;
    for (const QChar c : aText) {
        const char16_t unit = c.unicode();
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        *out++ = littleEndian ? low : high;
        *out++ = littleEndian ? high : low;
    }
}

} // namespace

QString decodeWindows1252(QByteArrayView aBytes)
{
    // Latin-1 in Qt's fast conversion, then the bytes where the code page differs from it.
    QString text = QString::fromLatin1(aBytes);
    char16_t *const out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = skipAscii(aBytes, 0); i < aBytes.size(); i = skipAscii(aBytes, i + 1)) {
        const auto byte = static_cast<unsigned char>(aBytes[i]);
        if (byte < 0xA0)
            out[i] = kCp1252High[byte - 0x80];
    }
    return text;
}

bool encodeWindows1252(QStringView aText, QByteArray &aBytes)
{
    const qsizetype start = aBytes.size();
    aBytes.resize(start + aText.size());
    char *out = aBytes.data() + start;
    for (const QChar c : aText) {
        if (!encode1252Char(c.unicode(), *out++))
            return false;
    }
    return true;
}

bool isValidUtf8(QByteArrayView aBytes)
{
    for (qsizetype i = skipAscii(aBytes, 0); i < aBytes.size(); i = skipAscii(aBytes, i)) {
        const qsizetype length = utf8Sequence(aBytes, i);
        if (length < 0)
            return false;
        i += length;
    }
    return true;
}

IniEncoding detectIniEncoding(QByteArrayView aBytes)
{
    if (startsWith(aBytes, kBomUtf16Le))
        return IniEncoding::Utf16Le;
    if (startsWith(aBytes, kBomUtf16Be))
        return IniEncoding::Utf16Be;
    // The mark says UTF-8 even where a byte then breaks it: the rest is read as UTF-8, with a
    // replacement character for each broken sequence, so its sections and keys are found.
    if (startsWith(aBytes, kBomUtf8))
        return IniEncoding::Utf8Bom;
    if (!isValidUtf8(aBytes))
        return IniEncoding::Windows1252; // a broken "UTF-8" file keeps every byte this way
    // Plain ASCII: Windows reads it as its code page, so it stays a Windows-1252 file.
    return skipAscii(aBytes, 0) < aBytes.size() ? IniEncoding::Utf8 : IniEncoding::Windows1252;
}

QString decodeIniText(QByteArrayView aBytes, IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Windows1252:
        return decodeWindows1252(aBytes);
    case IniEncoding::Utf8:
        return decodeUtf8(aBytes);
    case IniEncoding::Utf8Bom:
        return decodeUtf8(aBytes.sliced(kBomUtf8.size()));
    case IniEncoding::Utf16Le:
        return decodeUtf16(aBytes.sliced(kBomUtf16Le.size()), true);
    case IniEncoding::Utf16Be:
        return decodeUtf16(aBytes.sliced(kBomUtf16Be.size()), false);
    }
    return {};
}

bool encodeIniText(QStringView aText, IniEncoding encoding, QByteArray &aBytes)
{
    aBytes.clear();
    switch (encoding) {
    case IniEncoding::Windows1252:
        return encodeWindows1252(aText, aBytes);
    case IniEncoding::Utf8:
    case IniEncoding::Utf8Bom:
        if (hasUnpairedSurrogate(aText))
            return false;
        if (encoding == IniEncoding::Utf8Bom)
            aBytes.append(kBomUtf8);
        aBytes.append(aText.toUtf8());
        return true;
    case IniEncoding::Utf16Le:
        aBytes.append(kBomUtf16Le);
        encodeUtf16(aText, true, aBytes);
        return true;
    case IniEncoding::Utf16Be:
        aBytes.append(kBomUtf16Be);
        encodeUtf16(aText, false, aBytes);
        return true;
    }
    return false;
}
