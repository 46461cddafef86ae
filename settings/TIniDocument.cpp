#include "TIniDocument.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

bool isBlank(QChar aChar)
{
    return aChar == u' ' || aChar == u'\t';
}

QStringView trimBlanks(QStringView aText)
{
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && isBlank(aText[first]))
        ++first;
    while (last > first && isBlank(aText[last - 1]))
        --last;
    return aText.sliced(first, last - first);
}

QString folded(QStringView aName)
{
    return aName.toString().toCaseFolded();
}

// The code point at aAt case-folded, a lone surrogate as itself, as QString::toCaseFolded reads
// and folds them; moves aAt past it.
inline char32_t foldedCodePointAt(QStringView aText, qsizetype &aAt)
{
    const QChar unit = aText[aAt++];
    if (unit.unicode() < 0x80)
        return unit.unicode() >= u'A' && unit.unicode() <= u'Z' ? unit.unicode() + (u'a' - u'A') : unit.unicode();
    if (unit.isHighSurrogate() && aAt < aText.size() && aText[aAt].isLowSurrogate())
        return QChar::toCaseFolded(QChar::surrogateToUcs4(unit, aText[aAt++]));
    return QChar::toCaseFolded(char32_t(unit.unicode()));
}

// Whether two names are the same once case-folded, without folding copies of them.
bool sameFolded(QStringView aLeft, QStringView aRight)
{
    qsizetype left = 0;
    qsizetype right = 0;
    while (left < aLeft.size() && right < aRight.size()) {
        if (foldedCodePointAt(aLeft, left) != foldedCodePointAt(aRight, right))
            return false;
    }
    return left == aLeft.size() && right == aRight.size();
}

// Qt's seeded string hash over the case-folded name: a file crafted to collide cannot slow a
// lookup down.
size_t foldedHash(QStringView aName)
{
    QVarLengthArray<char16_t, 64> name;
    for (qsizetype i = 0; i < aName.size();) {
        const char32_t code = foldedCodePointAt(aName, i);
        if (QChar::requiresSurrogates(code)) {
            name.append(QChar::highSurrogate(code));
            name.append(QChar::lowSurrogate(code));
        } else {
            name.append(char16_t(code));
        }
    }
    return qHash(QStringView(name.constData(), name.size()), QHashSeed::globalSeed());
}

// The name of a "[name]" line, blanks allowed around it and around the name; anything after
// "]" is ignored.
std::optional<QStringView> sectionHeader(QStringView aLine)
{
    const QStringView line = trimBlanks(aLine);
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(line.sliced(1, close - 1));
}

// The key of a "key=value" line, not empty; comment lines (";...") are not keys.
std::optional<QStringView> keyLine(QStringView aLine)
{
    const QStringView line = trimBlanks(aLine);
    if (line.startsWith(u';'))
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    const QStringView key = trimBlanks(line.first(equals));
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QString oneLine(const QString &aValue)
{
    QString value = aValue;
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

bool isLineEnd(QChar aChar)
{
    return aChar == u'\r' || aChar == u'\n';
}

// The end of the line starting at aFrom: the offset of its line end, or of the text's end.
qsizetype lineEnd(QStringView aText, qsizetype aFrom)
{
    const QChar *const data = aText.data();
    const qsizetype size = aText.size();
    qsizetype i = aFrom;
    while (i < size && !isLineEnd(data[i]))
        ++i;
    return i;
}

// Where the next line starts after a line ending at aEnd (CR LF, CR or LF).
qsizetype nextLine(QStringView aText, qsizetype aEnd)
{
    if (aEnd >= aText.size())
        return aEnd;
    return aText[aEnd] == u'\r' && aEnd + 1 < aText.size() && aText[aEnd + 1] == u'\n' ? aEnd + 2 : aEnd + 1;
}

} // namespace

TIniDocument TIniDocument::FromBytes(QByteArrayView aBytes)
{
    TIniDocument document;
    document.fEncoding = DetectIniEncoding(aBytes);
    document.fText = DecodeIniText(aBytes, *document.fEncoding);
    document.parse();
    return document;
}

QString TIniDocument::ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const
{
    const std::optional<TSectionRef> section = findSection(aSection);
    if (!section)
        return aDefault;
    const TKeys &keys = keysOf(*section);
    const std::optional<TLineRef> found = findKey(keys, aKey);
    if (!found)
        return aDefault;
    const QStringView text = line(keys, *found);
    QStringView value = trimBlanks(text.sliced(text.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(qMin(value.size(), MaxValueLength)).toString();
}

void TIniDocument::WriteString(const QString &aSection, const QString &aKey, const QString &aValue)
{
    const QString value = oneLine(aValue);
    std::optional<TSectionRef> section = findSection(aSection);
    if (!section) {
        section = -1 - fAddedHeaders.size();
        fAddedHeaders.append(u'[' + aSection + u']');
        fAddedSections.insert(folded(aSection), *section);
    }
    TKeys &keys = keysOf(*section);
    const std::optional<TLineRef> found = findKey(keys, aKey);
    if (!found) {
        // After the section's last key, so comments and blank lines that lead into the next
        // section stay in front of it.
        keys.AddedKeys.insert(folded(aKey), -1 - keys.Added.size());
        keys.Added.append(aKey + u'=' + value);
        return;
    }
    // Only the value changes: the key's spelling and spacing in the file stay.
    const QStringView text = line(keys, *found);
    const QString replaced = text.first(text.indexOf(u'=') + 1).toString() + value;
    if (*found < 0)
        keys.Added[-1 - *found] = replaced;
    else
        fReplaced.insert(*found, replaced);
}

QByteArray TIniDocument::ToBytes() const
{
    const QString content = text();
    QByteArray bytes;
    if (!EncodeIniText(content, fEncoding.value_or(TIniEncoding::Windows1252), bytes))
        EncodeIniText(content, TIniEncoding::Utf16Le, bytes);
    return bytes;
}

TIniEncoding TIniDocument::Encoding() const
{
    const TIniEncoding wanted = fEncoding.value_or(TIniEncoding::Windows1252);
    QByteArray bytes;
    return EncodeIniText(text(), wanted, bytes) ? wanted : TIniEncoding::Utf16Le;
}

void TIniDocument::TNameIndex::Reserve(qsizetype aTextSize)
{
    // The shortest line with a name is three characters long, "[x]" or "x=" with its line end.
    fEntries.reserve(aTextSize / 3 + 1);
}

void TIniDocument::TNameIndex::Append(QStringView aText, QStringView aName, qsizetype aValue)
{
    fEntries.append(TEntry{foldedHash(aName), aName.data() - aText.data(), aName.size(), aValue});
}

void TIniDocument::TNameIndex::Sort()
{
    // Equal names stay in the order of the text, so the first of them is found first.
    std::sort(fEntries.begin(), fEntries.end(), [](const TEntry &aLeft, const TEntry &aRight) {
        return aLeft.Hash != aRight.Hash ? aLeft.Hash < aRight.Hash : aLeft.NameStart < aRight.NameStart;
    });
}

qsizetype TIniDocument::TNameIndex::Find(QStringView aText, QStringView aName) const
{
    const size_t hash = foldedHash(aName);
    auto entry = std::lower_bound(fEntries.begin(), fEntries.end(), hash,
                                  [](const TEntry &aEntry, size_t aHash) { return aEntry.Hash < aHash; });
    for (; entry != fEntries.end() && entry->Hash == hash; ++entry) {
        if (sameFolded(aText.sliced(entry->NameStart, entry->NameLength), aName))
            return entry->Value;
    }
    return -1;
}

void TIniDocument::parse()
{
    const QStringView text = fText;
    fSections.Reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = lineEnd(text, start);
        if (const std::optional<QStringView> name = sectionHeader(text.sliced(start, end - start)))
            fSections.Append(text, *name, start);
        start = nextLine(text, end);
    }
    fSections.Sort();
}

std::optional<TIniDocument::TSectionRef> TIniDocument::findSection(const QString &aSection) const
{
    const qsizetype header = fSections.Find(fText, aSection);
    if (header >= 0)
        return header;
    const auto added = fAddedSections.constFind(folded(aSection));
    return added != fAddedSections.constEnd() ? std::optional<TSectionRef>(*added) : std::nullopt;
}

TIniDocument::TKeys &TIniDocument::keysOf(TSectionRef aSection) const
{
    // The index only caches what the text holds: building it changes nothing a reader sees.
    const auto indexed = fKeys.find(aSection);
    if (indexed != fKeys.end())
        return *indexed;
    TKeys keys;
    if (aSection >= 0) {
        // The lines after the header, up to the next header line of any name.
        const QStringView text = fText;
        const qsizetype bodyStart = nextLine(text, lineEnd(text, aSection));
        keys.InsertAt = bodyStart;
        keys.Lines.Reserve(text.size() - bodyStart);
        for (qsizetype start = bodyStart; start < text.size();) {
            const qsizetype end = lineEnd(text, start);
            const QStringView content = text.sliced(start, end - start);
            if (sectionHeader(content))
                break;
            const qsizetype next = nextLine(text, end);
            if (const std::optional<QStringView> key = keyLine(content)) {
                keys.InsertAt = next;
                keys.Lines.Append(text, *key, start);
            }
            start = next;
        }
        keys.Lines.Sort();
    }
    return *fKeys.insert(aSection, std::move(keys));
}

std::optional<TIniDocument::TLineRef> TIniDocument::findKey(const TKeys &aKeys, const QString &aKey) const
{
    const qsizetype inFile = aKeys.Lines.Find(fText, aKey);
    if (inFile >= 0)
        return inFile;
    if (aKeys.AddedKeys.isEmpty())
        return std::nullopt;
    const auto added = aKeys.AddedKeys.constFind(folded(aKey));
    return added != aKeys.AddedKeys.constEnd() ? std::optional<TLineRef>(*added) : std::nullopt;
}

QStringView TIniDocument::fileLine(qsizetype aOffset) const
{
    return QStringView(fText).sliced(aOffset, lineEnd(fText, aOffset) - aOffset);
}

QStringView TIniDocument::line(const TKeys &aKeys, TLineRef aLine) const
{
    if (aLine < 0)
        return aKeys.Added[-1 - aLine];
    const auto replaced = fReplaced.constFind(aLine);
    return replaced != fReplaced.constEnd() ? QStringView(*replaced) : fileLine(aLine);
}

QString TIniDocument::text() const
{
    // The changes to the file's own lines, in the order of the text: replaced key lines and
    // keys added to a section.
    struct TSplice {
        qsizetype At;
        qsizetype Removed;
        QString Inserted;
    };
    QList<TSplice> splices;
    for (auto replaced = fReplaced.constBegin(); replaced != fReplaced.constEnd(); ++replaced)
        splices.append(TSplice{replaced.key(), fileLine(replaced.key()).size(), replaced.value()});
    for (auto keys = fKeys.constBegin(); keys != fKeys.constEnd(); ++keys) {
        if (keys.key() < 0 || keys->Added.isEmpty())
            continue;
        // A last line without a line end gets one, so that the first new key starts a line.
        const qsizetype at = keys->InsertAt;
        QString inserted = at > 0 && !isLineEnd(fText[at - 1]) ? QStringLiteral("\r\n") : QString();
        for (const QString &added : keys->Added)
            inserted += added + QStringLiteral("\r\n");
        splices.append(TSplice{at, 0, inserted});
    }
    std::sort(splices.begin(), splices.end(), [](const TSplice &a, const TSplice &b) { return a.At < b.At; });

    // Room for everything at once: a megabyte grown step by step is copied over and over.
    qsizetype size = fText.size();
    for (const TSplice &splice : splices)
        size += splice.Inserted.size();
    for (const QString &header : fAddedHeaders)
        size += header.size() + 6;
    for (const TKeys &keys : std::as_const(fKeys)) {
        for (const QString &added : keys.Added)
            size += added.size() + 2;
    }
    QString content;
    content.reserve(size);
    qsizetype copied = 0;
    for (const TSplice &splice : splices) {
        content += QStringView(fText).sliced(copied, splice.At - copied);
        content += splice.Inserted;
        copied = splice.At + splice.Removed;
    }
    content += QStringView(fText).sliced(copied);

    // Sections added by writes, each after a blank line unless the text ends in one.
    for (qsizetype i = 0; i < fAddedHeaders.size(); ++i) {
        if (!content.isEmpty()) {
            if (!isLineEnd(content.back()))
                content += QStringLiteral("\r\n");
            const qsizetype end = content.size() - (content.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
            qsizetype start = end;
            while (start > 0 && !isLineEnd(content[start - 1]))
                --start;
            if (!trimBlanks(QStringView(content).sliced(start, end - start)).isEmpty())
                content += QStringLiteral("\r\n");
        }
        content += fAddedHeaders[i] + QStringLiteral("\r\n");
        for (const QString &added : fKeys.value(-1 - i).Added)
            content += added + QStringLiteral("\r\n");
    }
    return content;
}
