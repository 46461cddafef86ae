#pragma once
// Byte encodings of the settings file. Files come from Windows machines, where the profile-string
// service writes 8-bit Windows-1252 text or keeps UTF-16, so both must read here and be written
// back in a form that service reads identically. Every function here is lossless (what cannot be
// stored in an encoding is reported, never replaced), but for bytes that break the UTF-8 of a file
// marked as UTF-8: they cannot be read as anything else and become replacement characters.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

enum class IniEncoding : std::uint8_t {
    Windows1252, // no byte order mark; also every plain ASCII file
    Utf8,        // no byte order mark, bytes valid UTF-8 with at least one non-ASCII character
    Utf8Bom,
    Utf16Le, // with byte order mark
    Utf16Be  // with byte order mark
};

// Windows-1252: every one of the 256 bytes decodes to one character; the five bytes that the
// code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) decode to U+0081 etc., as Windows does.
QString decodeWindows1252(QByteArrayView bytes);
// False when a character has no Windows-1252 byte; bytes is then unspecified.
bool encodeWindows1252(QStringView text, QByteArray &bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

// Which encoding a file's bytes are in: UTF-16 LE/BE or UTF-8 by byte order mark (whatever
// follows it), else UTF-8 when the bytes are valid UTF-8 and not plain ASCII, else Windows-1252.
IniEncoding detectIniEncoding(QByteArrayView bytes);

// The text of a file, without its byte order mark. An odd last byte of a UTF-16 file is not a
// character and is dropped; each broken sequence of a UTF-8 file becomes U+FFFD; everything else
// is kept, unpaired UTF-16 surrogates included.
QString decodeIniText(QByteArrayView bytes, IniEncoding encoding);

// The bytes of a file, with the byte order mark the encoding calls for. False when a character
// cannot be stored in encoding (outside Windows-1252, or an unpaired surrogate in UTF-8).
bool encodeIniText(QStringView text, IniEncoding encoding, QByteArray &bytes);
