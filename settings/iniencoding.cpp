#include "iniencoding.h"

#include <array>
#include <cstring>

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool encode1252Char(char16_t charValue, char &byte)
{
    if (charValue < 0x80 || (charValue >= 0xA0 && charValue <= 0xFF)) {
        byte = static_cast<char>(charValue);
        return true;
    }
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == charValue) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool hasUnpairedSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.startsWith(prefix);
}

const QByteArrayView kBomUtf8("\xEF\xBB\xBF", 3);
const QByteArrayView kBomUtf16Le("\xFF\xFE", 2);
const QByteArrayView kBomUtf16Be("\xFE\xFF", 2);

QString decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        *out++ = littleEndian ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
    }
    return text;
}

// The length of the well-formed UTF-8 sequence at at (strict: no overlong forms, no surrogates,
// nothing above U+10FFFF); when it is broken, minus the length of its longest well-formed start,
// at least 1: the bytes that one replacement character stands for.
qsizetype utf8Sequence(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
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
        if (at + k >= bytes.size())
            return -k;
        const auto byte = static_cast<unsigned char>(bytes[at + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
            return -k;
    }
    return continuation + 1;
}

// Each broken sequence becomes one replacement character. Written out because QString::fromUtf8
// drops a byte order mark at the start, which would lose a U+FEFF that the file holds after its
// own mark.
QString decodeUtf8(QByteArrayView bytes)
{
    // Never more UTF-16 units than bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        const qsizetype length = utf8Sequence(bytes, i);
        if (length < 0) {
            *out++ = QChar::ReplacementCharacter;
            i -= length;
            continue;
        }
        char32_t code = lead & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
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

// Where the first byte at or after from that is not ASCII is, or the size.
qsizetype skipAscii(QByteArrayView bytes, qsizetype from)
{
    const char *const data = bytes.data();
    qsizetype i = from;
    // Eight bytes at a time: settings files are mostly ASCII.
    for (quint64 word = 0; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

void encodeUtf16(QStringView text, bool littleEndian, QByteArray &bytes)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size() * 2);
    char *out = bytes.data() + start;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        *out++ = littleEndian ? low : high;
        *out++ = littleEndian ? high : low;
    }
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    // Latin-1 in Qt's fast conversion, then the bytes where the code page differs from it.
    QString text = QString::fromLatin1(bytes);
    char16_t *const out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = skipAscii(bytes, 0); i < bytes.size(); i = skipAscii(bytes, i + 1)) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0xA0)
            out[i] = kCp1252High[byte - 0x80];
    }
    return text;
}

bool encodeWindows1252(QStringView text, QByteArray &bytes)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    for (const QChar c : text) {
        if (!encode1252Char(c.unicode(), *out++))
            return false;
    }
    return true;
}

bool isValidUtf8(QByteArrayView bytes)
{
    for (qsizetype i = skipAscii(bytes, 0); i < bytes.size(); i = skipAscii(bytes, i)) {
        const qsizetype length = utf8Sequence(bytes, i);
        if (length < 0)
            return false;
        i += length;
    }
    return true;
}

IniEncoding detectIniEncoding(QByteArrayView bytes)
{
    if (startsWith(bytes, kBomUtf16Le))
        return IniEncoding::Utf16Le;
    if (startsWith(bytes, kBomUtf16Be))
        return IniEncoding::Utf16Be;
    // The mark says UTF-8 even where a byte then breaks it: the rest is read as UTF-8, with a
    // replacement character for each broken sequence, so its sections and keys are found.
    if (startsWith(bytes, kBomUtf8))
        return IniEncoding::Utf8Bom;
    if (!isValidUtf8(bytes))
        return IniEncoding::Windows1252; // a broken "UTF-8" file keeps every byte this way
    // Plain ASCII: Windows reads it as its code page, so it stays a Windows-1252 file.
    return skipAscii(bytes, 0) < bytes.size() ? IniEncoding::Utf8 : IniEncoding::Windows1252;
}

QString decodeIniText(QByteArrayView bytes, IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Windows1252:
        return decodeWindows1252(bytes);
    case IniEncoding::Utf8:
        return decodeUtf8(bytes);
    case IniEncoding::Utf8Bom:
        return decodeUtf8(bytes.sliced(kBomUtf8.size()));
    case IniEncoding::Utf16Le:
        return decodeUtf16(bytes.sliced(kBomUtf16Le.size()), true);
    case IniEncoding::Utf16Be:
        return decodeUtf16(bytes.sliced(kBomUtf16Be.size()), false);
    }
    return {};
}

bool encodeIniText(QStringView text, IniEncoding encoding, QByteArray &bytes)
{
    bytes.clear();
    switch (encoding) {
    case IniEncoding::Windows1252:
        return encodeWindows1252(text, bytes);
    case IniEncoding::Utf8:
    case IniEncoding::Utf8Bom:
        if (hasUnpairedSurrogate(text))
            return false;
        if (encoding == IniEncoding::Utf8Bom)
            bytes.append(kBomUtf8);
        bytes.append(text.toUtf8());
        return true;
    case IniEncoding::Utf16Le:
        bytes.append(kBomUtf16Le);
        encodeUtf16(text, true, bytes);
        return true;
    case IniEncoding::Utf16Be:
        bytes.append(kBomUtf16Be);
        encodeUtf16(text, false, bytes);
        return true;
    }
    return false;
}
