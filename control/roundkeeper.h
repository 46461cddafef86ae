#pragma once
// Keeps the round journal up to date with the clock control: a record whenever what the
// screens show changes in more than the counting seconds (every command and every change of
// period or turn does that), and a heartbeat as the seconds count. Both are taken after the
// event that caused them has been handled: a tick or a signal never waits for them.

#include "clockface.h"

#include <QObject>
#include <QString>

#include <functional>

class ClockControl;
class RoundJournal;

class RoundKeeper : public QObject {
    Q_OBJECT
public:
    // settingsFile: the settings file in use at the moment of a record.
    RoundKeeper(ClockControl &control, RoundJournal &journal, std::function<QString()> settingsFile,
                QObject *parent = nullptr);

    // Whether two faces differ in more than the seconds their digits show.
    static bool differsBeyondSeconds(const ClockFace &a, const ClockFace &b);

public slots:
    // Something a record holds changed without a change of the face (another settings file).
    void recordNow();

private:
    void onFaceChanged();

    ClockControl &m_control;
    RoundJournal &m_journal;
    std::function<QString()> m_settingsFile;
    ClockFace m_recorded;
    QString m_recordedFile;
    bool m_haveRecord = false;
};
