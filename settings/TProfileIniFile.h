#pragma once
// One INI file on disk, read and written as the Windows profile-string service does it (see
// TIniDocument), so that settings files move between this program and Windows machines.
// Every write replaces the file atomically: it never leaves a half-written file behind.

#include "TIniDocument.h"

#include <QString>

class TProfileIniFile {
public:
    // Files above this size are not settings files: they read as empty and are never rewritten,
    // so picking a wrong file by mistake can neither exhaust memory nor destroy it. Nor is a file
    // ever written beyond it: whatever is written reads back.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // Reads the file now, once; a missing file reads as empty and is created by the first write.
    explicit TProfileIniFile(const QString &aFileName);

    const QString &FileName() const { return fFileName; }
    // The file exists but is larger than MaxFileSize, so nothing of it was read.
    bool IsTooLarge() const { return fTooLarge; }

    // A missing file, section or key gives aDefault; so does, for the two number reads, a value
    // that is not an integer.
    QString ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const;
    // The value by TryStrToIntStrict (blanks, sign, decimal or "$"/"x"/"0x" hex, 32-bit range).
    int ReadInteger(const QString &aSection, const QString &aKey, int aDefault) const;
    // The value read as an integer: non-zero is true.
    bool ReadBool(const QString &aSection, const QString &aKey, bool aDefault) const;

    // Each write goes to disk before it returns, unless it comes between BeginUpdate and
    // EndUpdate. A file that cannot be written (folder missing or not writable, a folder or
    // device of that name, an existing file that could not be read) throws EArcheryError
    // "Unable to write to <file name>" and is left exactly as it was; so does a file larger than
    // MaxFileSize, before or after the write, with the reason after the file name.
    void WriteString(const QString &aSection, const QString &aKey, const QString &aValue);
    void WriteInteger(const QString &aSection, const QString &aKey, int aValue);
    void WriteBool(const QString &aSection, const QString &aKey, bool aValue);

    // Collects the writes in between into one replacement of the file, done by EndUpdate,
    // which throws as a write does. Nothing reaches the disk if EndUpdate is not called.
    void BeginUpdate() { fDeferred = true; }
    void EndUpdate();

private:
    void written();
    void saveFile();

    QString fFileName;
    TIniDocument fDocument;
    bool fWritable = true; // false when an existing file's content could not be read
    bool fTooLarge = false;
    bool fDeferred = false;
    bool fPending = false;
};
