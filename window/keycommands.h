#pragma once
// The operator's keys and a wireless presenter's buttons: which command a key press runs.
// A held key's repeats, and a second press of the same command within 400 ms (a nervous
// double press, or a presenter that sends its button twice), count as the one press they are,
// so a wave is never skipped by accident.

#include "stopwatch.h"

#include <Qt>

#include <cstdint>
#include <memory>

enum class KeyCommand : std::uint8_t {
    None,
    Start, // the Start button: start, change wave or get arrows
    JudgeStop,
    EmergencyStop,
    Resume,
    Arrows1,
    Arrows2,
    Arrows3,
    Arrows4,
    Arrows5,
    Arrows6,
    LeaveFullScreen,
    ToggleFullScreen,
    Music,
    Undo, // Ctrl+Z
};

class KeyCommands {
public:
    static constexpr int repeatGapMs = 400;

    // Times the presses on stopWatch (started here); takes ownership.
    explicit KeyCommands(std::unique_ptr<StopWatch> stopWatch);

    // The command a key stands for; None for any other key, and for a key held with Ctrl, Alt
    // or Meta (those belong to the system and other programs).
    static KeyCommand commandFor(int key, Qt::KeyboardModifiers modifiers);
    // Whether this press of command runs it: not a held key's repeat, nor the same command
    // again within repeatGapMs of its last press.
    bool take(KeyCommand command, bool autoRepeat);

private:
    std::unique_ptr<StopWatch> m_stopWatch;
    KeyCommand m_lastCommand = KeyCommand::None;
    qint64 m_lastPressTicks = 0;
};
