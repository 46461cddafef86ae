#pragma once
// An INI file held in memory with the behaviour of the Windows profile-string service: names
// matched without regard to case, values read trimmed and unquoted, writes that touch only the
// one line they change (or add one), every other line kept exactly, line ends included.

#include "iniencoding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniDocument {
public:
    // The longest value a read returns, in UTF-16 code units, as the profile-string service does.
    static constexpr qsizetype maxValueLength = 2047;

    // An empty document: a file that does not exist yet.
    IniDocument() = default;
    // The document of an existing file, its encoding detected from the bytes.
    static IniDocument fromBytes(QByteArrayView bytes);

    // The value of the first key of that name in the first section of that name, or defaultValue
    // when there is none. Later sections of the same name are neither read nor written.
    // Blanks around the value are dropped, then one pair of enclosing quotes (both ' or both "),
    // and the result is cut to maxValueLength.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Replaces that key's value in place, or adds the key at the end of the first section of
    // that name, or adds the section at the end of the document. A value is always written on
    // one line: each line break in it (CR LF, CR or LF) becomes one space, so no value can add
    // keys or sections. Names are the program's own and are written as given.
    void writeString(const QString &section, const QString &key, const QString &value);

    // The file's bytes. Keeps the encoding the document was read in; a new document is
    // Windows-1252 when every character fits, else UTF-16 LE with byte order mark, and a
    // document whose encoding cannot hold its text any more is switched to UTF-16 LE as a whole.
    QByteArray toBytes() const;
    // The encoding of the bytes toBytes gives.
    IniEncoding encoding() const;

private:
    // The bytes a save writes, in the encoding it returns.
    IniEncoding encodeForSaving(QByteArray &bytes) const;
    // The file's text is kept as read, and writes beside it, merged in by text(). Sections are
    // found through one index of their names; the keys of a section are indexed only once a
    // read or write looks into it. So a crafted file of a hundred thousand sections, keys or
    // lines costs a pass over its text and a few bytes per name, not an object per line.

    // Names where they stand in a text, found by the hash of their case-folded form (folded as
    // QString::toCaseFolded does): filled in one pass, sorted once, no object per name.
    class NameIndex {
    public:
        // Room for as many names as a text of that size can hold; untouched room costs no memory.
        void reserve(qsizetype textSize);
        // name lies within text; names come in the order of the text.
        void append(QStringView text, QStringView name, qsizetype value);
        void sort();
        // The value of the first name appended that matches name, or -1.
        qsizetype find(QStringView text, QStringView name) const;

    private:
        struct Entry {
            size_t hash;
            qsizetype nameStart;
            qsizetype nameLength;
            qsizetype value;
        };
        QList<Entry> m_entries;
    };

    // A section: the offset in m_text of its header line, or, when negative, -1 - its index in
    // m_addedHeaders for one added by a write.
    using SectionRef = qsizetype;
    // A key's line: its offset in m_text, or, when negative, -1 - its index in Keys::Added.
    using LineRef = qsizetype;
    struct Keys {
        NameIndex lines;                   // key name in m_text -> the offset of its line
        QHash<QString, LineRef> addedKeys; // case-folded name -> a key added by a write
        QStringList Added;                 // the lines added by writes, in order, without line ends
        qsizetype insertAt = 0;            // offset in m_text where they go: after the last key line
    };

    void parse();
    std::optional<SectionRef> findSection(const QString &section) const;
    Keys &keysOf(SectionRef section) const;
    std::optional<LineRef> findKey(const Keys &keys, const QString &key) const;
    QStringView fileLine(qsizetype offset) const;
    QStringView line(const Keys &keys, LineRef ref) const;
    QString text() const;

    // Never changed once read: the name indexes point into it.
    QString m_text;
    NameIndex m_sections;                       // section name in m_text -> the offset of its header
    QHash<QString, SectionRef> m_addedSections; // case-folded name -> a section added by a write
    QStringList m_addedHeaders;                 // their header lines, in order
    mutable QHash<SectionRef, Keys> m_keys;     // the keys of each section a read or write looked into
    QHash<qsizetype, QString> m_replaced;       // offset of a key line in m_text -> its new text
    std::optional<IniEncoding> m_encoding;      // none for a new document
};
