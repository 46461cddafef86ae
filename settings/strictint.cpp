#include "strictint.h"

#include "archeryerror.h"

#include <QCoreApplication>

#include <cstdint>
#include <limits>

namespace {

int digitValue(QChar charValue, int base)
{
    const char16_t c = charValue.unicode();
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value;
}

} // namespace

bool tryStrToIntStrict(const QString &text, int &value)
{
    const qsizetype length = text.size();
    qsizetype pos = 0;
    while (pos < length && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;

    bool negative = false;
    if (pos < length && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    int base = 10;
    if (pos < length && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X')) {
        base = 16;
        pos += 1;
    } else if (pos + 1 < length && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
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
        const int digit = digitValue(text[pos], base);
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }

    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int strToIntStrict(const QString &text)
{
    int value = 0;
    if (!tryStrToIntStrict(text, value))
        throw ArcheryError(QCoreApplication::translate("StrictInt", "'%1' is not a valid integer value").arg(text));
    return value;
}
