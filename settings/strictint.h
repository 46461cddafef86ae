#pragma once
// Strict text-to-integer conversion, shared by the settings file and the setup dialog so that
// a number typed in the dialog and the same number read from a file mean the same thing.

#include <QString>

// Accepts: optional leading blanks (space, tab), an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X". Nothing may follow the digits and the
// value must lie within the signed 32-bit range (hex included: "$FFFFFFFF" is out of range,
// not -1). On failure value is left untouched and false is returned.
bool tryStrToIntStrict(const QString &text, int &value);

// As tryStrToIntStrict, but a text that is not an integer throws ArcheryError
// "'<text>' is not a valid integer value".
int strToIntStrict(const QString &text);
