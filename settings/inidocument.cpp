#include "inidocument.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

bool isBlank(QChar charValue)
{
    return charValue == u' ' || charValue == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

// The code point at at case-folded, a lone surrogate as itself, as QString::toCaseFolded reads
// and folds them; moves at past it.
inline char32_t foldedCodePointAt(QStringView text, qsizetype &at)
{
    const QChar unit = text[at++];
    if (unit.unicode() < 0x80)
        return unit.unicode() >= u'A' && unit.unicode() <= u'Z' ? unit.unicode() + (u'a' - u'A') : unit.unicode();
    if (unit.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text[at++]));
    return QChar::toCaseFolded(char32_t(unit.unicode()));
}

// Whether two names are the same once case-folded, without folding copies of them.
bool sameFolded(QStringView first, QStringView second)
{
    qsizetype left = 0;
    qsizetype right = 0;
    while (left < first.size() && right < second.size()) {
        if (foldedCodePointAt(first, left) != foldedCodePointAt(second, right))
            return false;
    }
    return left == first.size() && right == second.size();
}

// Qt's seeded string hash over the case-folded name: a file crafted to collide cannot slow a
// lookup down.
size_t foldedHash(QStringView text)
{
    QVarLengthArray<char16_t, 64> name;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t code = foldedCodePointAt(text, i);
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
std::optional<QStringView> sectionHeader(QStringView fileLine)
{
    const QStringView line = trimBlanks(fileLine);
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(line.sliced(1, close - 1));
}

// The key of a "key=value" line, not empty; comment lines (";...") are not keys.
std::optional<QStringView> keyLine(QStringView fileLine)
{
    const QStringView line = trimBlanks(fileLine);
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

QString oneLine(const QString &text)
{
    QString value = text;
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

bool isLineEnd(QChar charValue)
{
    return charValue == u'\r' || charValue == u'\n';
}

// The end of the line starting at from: the offset of its line end, or of the text's end.
qsizetype lineEnd(QStringView text, qsizetype from)
{
    const QChar *const data = text.data();
    const qsizetype size = text.size();
    qsizetype i = from;
    while (i < size && !isLineEnd(data[i]))
        ++i;
    return i;
}

// Where the next line starts after a line ending at end (CR LF, CR or LF).
qsizetype nextLine(QStringView text, qsizetype end)
{
    if (end >= text.size())
        return end;
    return text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2 : end + 1;
}

} // namespace

IniDocument IniDocument::fromBytes(QByteArrayView bytes)
{
    IniDocument document;
    document.m_encoding = detectIniEncoding(bytes);
    document.m_text = decodeIniText(bytes, *document.m_encoding);
    document.parse();
    return document;
}

QString IniDocument::readString(const QString &sectionName, const QString &key, const QString &defaultValue) const
{
    const std::optional<SectionRef> section = findSection(sectionName);
    if (!section)
        return defaultValue;
    const Keys &keys = keysOf(*section);
    const std::optional<LineRef> found = findKey(keys, key);
    if (!found)
        return defaultValue;
    const QStringView text = line(keys, *found);
    QStringView value = trimBlanks(text.sliced(text.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(qMin(value.size(), maxValueLength)).toString();
}

void IniDocument::writeString(const QString &sectionName, const QString &key, const QString &newValue)
{
    const QString value = oneLine(newValue);
    std::optional<SectionRef> section = findSection(sectionName);
    if (!section) {
        section = -1 - m_addedHeaders.size();
        m_addedHeaders.append(u'[' + sectionName + u']');
        m_addedSections.insert(folded(sectionName), *section);
    }
    Keys &keys = keysOf(*section);
    const std::optional<LineRef> found = findKey(keys, key);
    if (!found) {
        // After the section's last key, so comments and blank lines that lead into the next
        // section stay in front of it.
        keys.addedKeys.insert(folded(key), -1 - keys.Added.size());
        keys.Added.append(key + u'=' + value);
        return;
    }
    // Only the value changes: the key's spelling and spacing in the file stay.
    const QStringView text = line(keys, *found);
    const QString replaced = text.first(text.indexOf(u'=') + 1).toString() + value;
    if (*found < 0)
        keys.Added[-1 - *found] = replaced;
    else
        m_replaced.insert(*found, replaced);
}

IniEncoding IniDocument::encodeForSaving(QByteArray &bytes) const
{
    const QString content = text();
    const IniEncoding wanted = m_encoding.value_or(IniEncoding::Windows1252);
    // Windows-1252 bytes that happen to be valid UTF-8 ("\u00EF\u00BB\u00BF" in a name) would
    // read back as UTF-8, another text: such a file is written as UTF-16, which Windows
    // readers read the same.
    if (encodeIniText(content, wanted, bytes) &&
        (wanted != IniEncoding::Windows1252 || detectIniEncoding(bytes) == IniEncoding::Windows1252))
        return wanted;
    encodeIniText(content, IniEncoding::Utf16Le, bytes);
    return IniEncoding::Utf16Le;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes;
    encodeForSaving(bytes);
    return bytes;
}

IniEncoding IniDocument::encoding() const
{
    QByteArray bytes;
    return encodeForSaving(bytes);
}

void IniDocument::NameIndex::reserve(qsizetype textSize)
{
    // The shortest line with a name is three characters long, "[x]" or "x=" with its line end.
    m_entries.reserve(textSize / 3 + 1);
}

void IniDocument::NameIndex::append(QStringView text, QStringView name, qsizetype value)
{
    m_entries.append(Entry{foldedHash(name), name.data() - text.data(), name.size(), value});
}

void IniDocument::NameIndex::sort()
{
    // Equal names stay in the order of the text, so the first of them is found first.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &left, const Entry &right) {
        return left.hash != right.hash ? left.hash < right.hash : left.nameStart < right.nameStart;
    });
}

qsizetype IniDocument::NameIndex::find(QStringView text, QStringView name) const
{
    const size_t hash = foldedHash(name);
    auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), hash,
                                  [](const Entry &candidate, size_t wanted) { return candidate.hash < wanted; });
    for (; entry != m_entries.end() && entry->hash == hash; ++entry) {
        if (sameFolded(text.sliced(entry->nameStart, entry->nameLength), name))
            return entry->value;
    }
    return -1;
}

void IniDocument::parse()
{
    const QStringView text = m_text;
    m_sections.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = lineEnd(text, start);
        if (const std::optional<QStringView> name = sectionHeader(text.sliced(start, end - start)))
            m_sections.append(text, *name, start);
        start = nextLine(text, end);
    }
    m_sections.sort();
}

std::optional<IniDocument::SectionRef> IniDocument::findSection(const QString &section) const
{
    const qsizetype header = m_sections.find(m_text, section);
    if (header >= 0)
        return header;
    const auto added = m_addedSections.constFind(folded(section));
    return added != m_addedSections.constEnd() ? std::optional<SectionRef>(*added) : std::nullopt;
}

IniDocument::Keys &IniDocument::keysOf(SectionRef section) const
{
    // The index only caches what the text holds: building it changes nothing a reader sees.
    const auto indexed = m_keys.find(section);
    if (indexed != m_keys.end())
        return *indexed;
    Keys keys;
    if (section >= 0) {
        // The lines after the header, up to the next header line of any name.
        const QStringView text = m_text;
        const qsizetype bodyStart = nextLine(text, lineEnd(text, section));
        keys.insertAt = bodyStart;
        keys.lines.reserve(text.size() - bodyStart);
        for (qsizetype start = bodyStart; start < text.size();) {
            const qsizetype end = lineEnd(text, start);
            const QStringView content = text.sliced(start, end - start);
            if (sectionHeader(content))
                break;
            const qsizetype next = nextLine(text, end);
            if (const std::optional<QStringView> key = keyLine(content)) {
                keys.insertAt = next;
                keys.lines.append(text, *key, start);
            }
            start = next;
        }
        keys.lines.sort();
    }
    return *m_keys.insert(section, std::move(keys));
}

std::optional<IniDocument::LineRef> IniDocument::findKey(const Keys &keys, const QString &key) const
{
    const qsizetype inFile = keys.lines.find(m_text, key);
    if (inFile >= 0)
        return inFile;
    if (keys.addedKeys.isEmpty())
        return std::nullopt;
    const auto added = keys.addedKeys.constFind(folded(key));
    return added != keys.addedKeys.constEnd() ? std::optional<LineRef>(*added) : std::nullopt;
}

QStringView IniDocument::fileLine(qsizetype offset) const
{
    return QStringView(m_text).sliced(offset, lineEnd(m_text, offset) - offset);
}

QStringView IniDocument::line(const Keys &keys, LineRef ref) const
{
    if (ref < 0)
        return keys.Added[-1 - ref];
    const auto replaced = m_replaced.constFind(ref);
    return replaced != m_replaced.constEnd() ? QStringView(*replaced) : fileLine(ref);
}

QString IniDocument::text() const
{
    // The changes to the file's own lines, in the order of the text: replaced key lines and
    // keys added to a section.
    struct Splice {
        qsizetype at;
        qsizetype removed;
        QString inserted;
    };
    QList<Splice> splices;
    for (auto replaced = m_replaced.constBegin(); replaced != m_replaced.constEnd(); ++replaced)
        splices.append(Splice{replaced.key(), fileLine(replaced.key()).size(), replaced.value()});
    for (auto keys = m_keys.constBegin(); keys != m_keys.constEnd(); ++keys) {
        if (keys.key() < 0 || keys->Added.isEmpty())
            continue;
        // A last line without a line end gets one, so that the first new key starts a line.
        const qsizetype at = keys->insertAt;
        QString inserted = at > 0 && !isLineEnd(m_text[at - 1]) ? QStringLiteral("\r\n") : QString();
        for (const QString &added : keys->Added)
            inserted += added + QStringLiteral("\r\n");
        splices.append(Splice{at, 0, inserted});
    }
    std::sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.at < b.at; });

    // Room for everything at once: a megabyte grown step by step is copied over and over.
    qsizetype size = m_text.size();
    for (const Splice &splice : splices)
        size += splice.inserted.size();
    for (const QString &header : m_addedHeaders)
        size += header.size() + 6;
    for (const Keys &keys : std::as_const(m_keys)) {
        for (const QString &added : keys.Added)
            size += added.size() + 2;
    }
    QString content;
    content.reserve(size);
    qsizetype copied = 0;
    for (const Splice &splice : splices) {
        content += QStringView(m_text).sliced(copied, splice.at - copied);
        content += splice.inserted;
        copied = splice.at + splice.removed;
    }
    content += QStringView(m_text).sliced(copied);

    // Sections added by writes, each after a blank line unless the text ends in one.
    for (qsizetype i = 0; i < m_addedHeaders.size(); ++i) {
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
        content += m_addedHeaders[i] + QStringLiteral("\r\n");
        for (const QString &added : m_keys.value(-1 - i).Added)
            content += added + QStringLiteral("\r\n");
    }
    return content;
}
