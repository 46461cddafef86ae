#pragma once
// One INI file on disk, read and written as the Windows profile-string service does it (see
// IniDocument), so that settings files move between this program and Windows machines.
// Every write replaces the file atomically: it never leaves a half-written file behind.

#include "inidocument.h"

#include <QList>
#include <QString>

class IniFile {
public:
    // Files above this size are not settings files: they read as empty and are never rewritten,
    // so picking a wrong file by mistake can neither exhaust memory nor destroy it. Nor is a file
    // ever written beyond it: whatever is written reads back.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    // Reads the file now, once; a missing file reads as empty and is created by the first write.
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }
    // The file exists but is larger than maxFileSize, so nothing of it was read.
    bool isTooLarge() const { return m_tooLarge; }

    // A number read that found a value it could not take, in the order read.
    struct UnreadableValue {
        QString section;
        QString key;
        QString value;
    };
    const QList<UnreadableValue> &unreadableValues() const { return m_unreadable; }

    // A missing file, section or key gives defaultValue; so does, for the two number reads, a value
    // that is not an integer.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value by tryStrToIntStrict (blanks, sign, decimal or "$"/"x"/"0x" hex, 32-bit range).
    // A value that is there but is no such integer gives defaultValue, as Windows readers
    // take it, and is noted in unreadableValues().
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // The value read as an integer: non-zero is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Each write goes to disk before it returns, unless it comes between beginUpdate and
    // endUpdate. A file that cannot be written (folder missing or not writable, a folder or
    // device of that name, an existing file that could not be read) throws ArcheryError
    // "Unable to write to <file name>" and is left exactly as it was; so does a file larger than
    // maxFileSize, before or after the write, with the reason after the file name.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Collects the writes in between into one replacement of the file, done by endUpdate,
    // which throws as a write does. Nothing reaches the disk if endUpdate is not called.
    void beginUpdate() { m_deferred = true; }
    void endUpdate();

private:
    void written();
    void saveFile();

    QString m_fileName;
    IniDocument m_document;
    bool m_writable = true; // false when an existing file's content could not be read
    bool m_tooLarge = false;
    bool m_deferred = false;
    bool m_pending = false;
    mutable QList<UnreadableValue> m_unreadable;
};
