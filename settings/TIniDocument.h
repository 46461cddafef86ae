#pragma once
// An INI file held in memory with the behaviour of the Windows profile-string service: names
// matched without regard to case, values read trimmed and unquoted, writes that touch only the
// one line they change (or add one), every other line kept exactly, line ends included.

#include "uIniEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TIniDocument {
public:
    // The longest value a read returns, in UTF-16 code units, as the profile-string service does.
    static constexpr qsizetype MaxValueLength = 2047;

    // An empty document: a file that does not exist yet.
    TIniDocument();
    // The document of an existing file, its encoding detected from the bytes.
    static TIniDocument FromBytes(QByteArrayView aBytes);

    // The value of the first key of that name in the first section of that name, or aDefault
    // when there is none. Later sections of the same name are neither read nor written. Blanks around the value are
    // dropped, then one pair of enclosing quotes (both ' or both "), and the result is cut to MaxValueLength.
    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const;

    // Replaces that key's value in place, or adds the key at the end of the first section of
    // that name, or adds
    // the section at the end of the document. A value is always written on one line: each
    // line break in it (CR LF, CR or LF) becomes one space, so no value can add keys or sections.
    // Names are the program's own and are written as given.
    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue);

    // The file's bytes. Keeps the encoding the document was read in; a new document is
    // Windows-1252 when every character fits, else UTF-16 LE with byte order mark, and a
    // document whose encoding cannot hold its text any more is switched to UTF-16 LE as a whole.
    QByteArray ToBytes() const;
    // The encoding of the bytes ToBytes gives.
    TIniEncoding Encoding() const;

private:
    enum class TLineEnd : std::uint8_t { None, CrLf, Lf, Cr };
    struct TLine {
        QString Text;
        TLineEnd End = TLineEnd::CrLf;
    };
    // A section header line and the lines up to the next header. The first section of a
    // document has no header: it holds the lines before the first one, and no name finds it.
    struct TSection {
        QList<TLine> Lines;
        QHash<QString, qsizetype> Keys; // case-folded key name -> its first line in Lines
        qsizetype LastKeyLine = 0;      // where a new key goes after; 0 is the header
    };

    void parse(const QString &aText);
    void appendLine(QString aText, TLineEnd aEnd);
    const TLine *findKey(const QString &aSection, const QString &aKey) const;
    void terminateLastLine();
    QString text() const;

    QList<TSection> fSections;
    QHash<QString, QList<qsizetype>> fSectionsByName; // case-folded name -> sections, in order
    std::optional<TIniEncoding> fEncoding;            // none for a new document
};
