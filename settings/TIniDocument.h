#pragma once
// An INI file held in memory with the behaviour of the Windows profile-string service: names
// matched without regard to case, values read trimmed and unquoted, writes that touch only the
// one line they change (or add one), every other line kept exactly, line ends included.

#include "uIniEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TIniDocument {
public:
    // The longest value a read returns, in UTF-16 code units, as the profile-string service does.
    static constexpr qsizetype MaxValueLength = 2047;

    // An empty document: a file that does not exist yet.
    TIniDocument() = default;
    // The document of an existing file, its encoding detected from the bytes.
    static TIniDocument FromBytes(QByteArrayView aBytes);

    // The value of the first key of that name in the first section of that name, or aDefault
    // when there is none. Later sections of the same name are neither read nor written.
    // Blanks around the value are dropped, then one pair of enclosing quotes (both ' or both "),
    // and the result is cut to MaxValueLength.
    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const;

    // Replaces that key's value in place, or adds the key at the end of the first section of
    // that name, or adds the section at the end of the document. A value is always written on
    // one line: each line break in it (CR LF, CR or LF) becomes one space, so no value can add
    // keys or sections. Names are the program's own and are written as given.
    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue);

    // The file's bytes. Keeps the encoding the document was read in; a new document is
    // Windows-1252 when every character fits, else UTF-16 LE with byte order mark, and a
    // document whose encoding cannot hold its text any more is switched to UTF-16 LE as a whole.
    QByteArray ToBytes() const;
    // The encoding of the bytes ToBytes gives.
    TIniEncoding Encoding() const;

private:
    // The file's text is kept as read, and writes beside it, merged in by text(). Sections are
    // found through one index of their names; the keys of a section are indexed only once a
    // read or write looks into it. So a crafted file of a hundred thousand sections, keys or
    // lines costs a pass over its text and a few bytes per name, not an object per line.

    // Names where they stand in a text, found by the hash of their case-folded form (folded as
    // QString::toCaseFolded does): filled in one pass, sorted once, no object per name.
    class TNameIndex {
    public:
        // Room for as many names as a text of that size can hold; untouched room costs no memory.
        void Reserve(qsizetype aTextSize);
        // aName lies within aText; names come in the order of the text.
        void Append(QStringView aText, QStringView aName, qsizetype aValue);
        void Sort();
        // The value of the first name appended that matches aName, or -1.
        qsizetype Find(QStringView aText, QStringView aName) const;

    private:
        struct TEntry {
            size_t Hash;
            qsizetype NameStart;
            qsizetype NameLength;
            qsizetype Value;
        };
        QList<TEntry> fEntries;
    };

    // A section: the offset in fText of its header line, or, when negative, -1 - its index in
    // fAddedHeaders for one added by a write.
    using TSectionRef = qsizetype;
    // A key's line: its offset in fText, or, when negative, -1 - its index in TKeys::Added.
    using TLineRef = qsizetype;
    struct TKeys {
        TNameIndex Lines;                   // key name in fText -> the offset of its line
        QHash<QString, TLineRef> AddedKeys; // case-folded name -> a key added by a write
        QStringList Added;                  // the lines added by writes, in order, without line ends
        qsizetype InsertAt = 0;             // offset in fText where they go: after the last key line
    };

    void parse();
    std::optional<TSectionRef> findSection(const QString &aSection) const;
    TKeys &keysOf(TSectionRef aSection) const;
    std::optional<TLineRef> findKey(const TKeys &aKeys, const QString &aKey) const;
    QStringView fileLine(qsizetype aOffset) const;
    QStringView line(const TKeys &aKeys, TLineRef aLine) const;
    QString text() const;

    // Never changed once read: the name indexes point into it.
    QString fText;
    TNameIndex fSections;                       // section name in fText -> the offset of its header
    QHash<QString, TSectionRef> fAddedSections; // case-folded name -> a section added by a write
    QStringList fAddedHeaders;                  // their header lines, in order
    mutable QHash<TSectionRef, TKeys> fKeys;    // the keys of each section a read or write looked into
    QHash<qsizetype, QString> fReplaced;        // offset of a key line in fText -> its new text
    std::optional<TIniEncoding> fEncoding;      // none for a new document
};
