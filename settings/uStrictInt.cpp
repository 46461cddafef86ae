#include "uStrictInt.h"

#include "EArcheryError.h"

#include <cstdint>
#include <limits>

namespace {

int digitValue(QChar aChar, int aBase)
{
    const char16_t c = aChar.unicode();
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (aBase == 16 && c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (aBase == 16 && c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value;
}

} // namespace

bool TryStrToIntStrict(const QString &aText, int &aValue)
{
    const qsizetype length = aText.size();
    qsizetype pos = 0;
    while (pos < length && (aText[pos] == u' ' || aText[pos] == u'\t'))
        ++pos;

    bool negative = false;
    if (pos < length && (aText[pos] == u'+' || aText[pos] == u'-')) {
        negative = aText[pos] == u'-';
        ++pos;
    }

    int base = 10;
    if (pos < length && (aText[pos] == u'$' || aText[pos] == u'x' || aText[pos] == u'X')) {
        base = 16;
        pos += 1;
    } else if (pos + 1 < length && aText[pos] == u'0' && (aText[pos + 1] == u'x' || aText[pos + 1] == u'X')) {
        base = 16;
        pos += 2;
    }

    if (pos == length)
        return false; // no digits at all

    // The magnitude may reach 2^31 for the negative end of the range; anything beyond is refused
    // as soon as it is seen, so long runs of digits cannot overflow the accumulator.
    const std::int64_t limit =
        negative ? -std::int64_t(std::numeric_limits<int>::min()) : std::int64_t(std::numeric_limits<int>::max());
    std::int64_t magnitude = 0;
    for (; pos < length; ++pos) {
        const int digit = digitValue(aText[pos], base);
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }

    aValue = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int StrToIntStrict(const QString &aText)
{
    int value = 0;
    if (!TryStrToIntStrict(aText, value))
        throw EArcheryError(QStringLiteral("'%1' is not a valid integer value").arg(aText));
    return value;
}
