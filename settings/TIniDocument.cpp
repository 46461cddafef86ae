#include "TIniDocument.h"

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

// "[name]" with blanks allowed around it and around the name; anything after "]" is ignored.
bool sectionHeader(QStringView aLine, QString &aFoldedName)
{
    const QStringView line = trimBlanks(aLine);
    if (!line.startsWith(u'['))
        return false;
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return false;
    aFoldedName = folded(trimBlanks(line.sliced(1, close - 1)));
    return true;
}

// "key=value" with a key that is not empty; comment lines (";...") are not keys.
bool keyLine(QStringView aLine, QString &aFoldedKey)
{
    const QStringView line = trimBlanks(aLine);
    if (line.startsWith(u';'))
        return false;
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QStringView key = trimBlanks(line.first(equals));
    if (key.isEmpty())
        return false;
    aFoldedKey = folded(key);
    return true;
}

QString oneLine(const QString &aValue)
{
    QString value = aValue;
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

TIniDocument::TIniDocument()
{
    fSections.append(TSection{});
}

TIniDocument TIniDocument::FromBytes(QByteArrayView aBytes)
{
    TIniDocument document;
    document.fEncoding = DetectIniEncoding(aBytes);
    document.parse(DecodeIniText(aBytes, *document.fEncoding));
    return document;
}

QString TIniDocument::ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const
{
    const TLine *line = findKey(aSection, aKey);
    if (line == nullptr)
        return aDefault;
    QStringView value = trimBlanks(QStringView(line->Text).sliced(line->Text.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.first(qMin(value.size(), MaxValueLength)).toString();
}

void TIniDocument::WriteString(const QString &aSection, const QString &aKey, const QString &aValue)
{
    const QString value = oneLine(aValue);
    const QList<qsizetype> sections = fSectionsByName.value(folded(aSection));
    if (!sections.isEmpty()) {
        TSection &section = fSections[sections.first()];
        const QString key = folded(aKey);
        const auto found = section.Keys.constFind(key);
        if (found != section.Keys.constEnd()) {
            // Only the value changes: the key's spelling and spacing in the file stay.
            QString &text = section.Lines[*found].Text;
            text = text.first(text.indexOf(u'=') + 1) + value;
            return;
        }
        // After the section's last key, so comments and blank lines that lead into the next
        // section stay in front of it.
        const qsizetype position = section.LastKeyLine + 1;
        if (section.Lines[position - 1].End == TLineEnd::None)
            section.Lines[position - 1].End = TLineEnd::CrLf;
        section.Lines.insert(position, TLine{aKey + u'=' + value, TLineEnd::CrLf});
        section.Keys.insert(key, position);
        section.LastKeyLine = position;
        return;
    }

    const TSection &last = fSections.last();
    if (!last.Lines.isEmpty()) {
        terminateLastLine();
        if (!trimBlanks(last.Lines.last().Text).isEmpty())
            appendLine(QString(), TLineEnd::CrLf);
    }
    appendLine(u'[' + aSection + u']', TLineEnd::CrLf);
    appendLine(aKey + u'=' + value, TLineEnd::CrLf);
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

void TIniDocument::parse(const QString &aText)
{
    const qsizetype size = aText.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = aText[i];
        if (c == u'\r' && i + 1 < size && aText[i + 1] == u'\n') {
            appendLine(aText.sliced(start, i - start), TLineEnd::CrLf);
            i += 2;
            start = i;
        } else if (c == u'\r' || c == u'\n') {
            appendLine(aText.sliced(start, i - start), c == u'\r' ? TLineEnd::Cr : TLineEnd::Lf);
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size)
        appendLine(aText.sliced(start), TLineEnd::None);
}

void TIniDocument::appendLine(QString aText, TLineEnd aEnd)
{
    QString name;
    if (sectionHeader(aText, name)) {
        fSectionsByName[name].append(fSections.size());
        fSections.append(TSection{});
        fSections.last().Lines.append(TLine{std::move(aText), aEnd});
        return;
    }
    TSection &section = fSections.last();
    if (keyLine(aText, name)) {
        section.LastKeyLine = section.Lines.size();
        if (!section.Keys.contains(name)) // of a repeated key, the first one counts
            section.Keys.insert(name, section.LastKeyLine);
    }
    section.Lines.append(TLine{std::move(aText), aEnd});
}

const TIniDocument::TLine *TIniDocument::findKey(const QString &aSection, const QString &aKey) const
{
    const auto sections = fSectionsByName.constFind(folded(aSection));
    if (sections == fSectionsByName.constEnd())
        return nullptr;
    const TSection &section = fSections[sections->first()];
    const auto found = section.Keys.constFind(folded(aKey));
    return found != section.Keys.constEnd() ? &section.Lines[*found] : nullptr;
}

void TIniDocument::terminateLastLine()
{
    for (qsizetype i = fSections.size() - 1; i >= 0; --i) {
        if (!fSections[i].Lines.isEmpty()) {
            TLine &line = fSections[i].Lines.last();
            if (line.End == TLineEnd::None)
                line.End = TLineEnd::CrLf;
            return;
        }
    }
}

QString TIniDocument::text() const
{
    QString content;
    for (const TSection &section : fSections) {
        for (const TLine &line : section.Lines) {
            content += line.Text;
            switch (line.End) {
            case TLineEnd::None:
                break;
            case TLineEnd::CrLf:
                content += QStringLiteral("\r\n");
                break;
            case TLineEnd::Lf:
                content += u'\n';
                break;
            case TLineEnd::Cr:
                content += u'\r';
                break;
            }
        }
    }
    return content;
}
