/*
 * Maps keys to commands without any state, and separately decides whether a press counts.
 * commandFor is a plain lookup; take compares a press with the last accepted command and its time,
 * and updates both only on accepting one. The stopwatch runs on from construction, and only
 * differences between its readings matter.
 */
#include "keycommands.h"

namespace {

constexpr qint64 cTicksPerMs = 10'000; // the stopwatch counts 100 ns

} // namespace

KeyCommands::KeyCommands(std::unique_ptr<StopWatch> stopWatch) : m_stopWatch(std::move(stopWatch))
{
    m_stopWatch->reset();
    m_stopWatch->start();
}

KeyCommand KeyCommands::commandFor(int key, Qt::KeyboardModifiers modifiers)
{
    // Tested before the general modifier check, which would turn Ctrl+Z away. Shift is in neither
    // mask, so Ctrl+Shift+Z is Undo too.
    if (key == Qt::Key_Z && (modifiers & Qt::ControlModifier) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return KeyCommand::Undo;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyCommand::None;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        return KeyCommand::Start;
    case Qt::Key_B:
    case Qt::Key_Period: // a presenter's "blank screen" button
        return KeyCommand::JudgeStop;
    case Qt::Key_E:
        return KeyCommand::EmergencyStop;
    case Qt::Key_R:
        return KeyCommand::Resume;
    case Qt::Key_1:
        return KeyCommand::Arrows1;
    case Qt::Key_2:
        return KeyCommand::Arrows2;
    case Qt::Key_3:
        return KeyCommand::Arrows3;
    case Qt::Key_4:
        return KeyCommand::Arrows4;
    case Qt::Key_5:
        return KeyCommand::Arrows5;
    case Qt::Key_6:
        return KeyCommand::Arrows6;
    case Qt::Key_Escape:
        return KeyCommand::LeaveFullScreen;
    case Qt::Key_F11:
        return KeyCommand::ToggleFullScreen;
    case Qt::Key_M:
        return KeyCommand::Music;
    default:
        return KeyCommand::None;
    }
}

bool KeyCommands::take(KeyCommand command, bool autoRepeat)
{
    if (command == KeyCommand::None || autoRepeat)
        return false;
    const qint64 now = m_stopWatch->elapsedTicks();
    // The gap is 400 * 10,000 = 4,000,000 ticks; a press exactly that late counts.
    const bool again = command == m_lastCommand && now - m_lastPressTicks < repeatGapMs * cTicksPerMs;
    // A press swallowed as a repeat does not extend the wait: the next one after 400 ms counts.
    if (again)
        return false;
    // A different command replaces the last one, so Start, JudgeStop, Start within 400 ms all
    // count.
    m_lastCommand = command;
    m_lastPressTicks = now;
    return true;
}
