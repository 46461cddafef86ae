/*
 * Turns a key press into a command and passes it through three gates: the setting, the repeat
 * filter in m_presses, and whether the command is on offer at that moment. keyPressed drives the
 * rest: isOffered reads the control's current face, its undoable command or the window's mode, and
 * run wraps the command in a function for m_window.run. The result of keyPressed tells whether the
 * key was taken, not whether a command ran.
 */
#include "keyboardcontrol.h"

#include "clockcontrol.h"
#include "clocksettings.h"

#include <QKeyEvent>

KeyboardControl::KeyboardControl(ClockControl &control, const ClockSettings &settings, WindowCommands window,
                                 std::unique_ptr<StopWatch> stopWatch)
    : m_control(control), m_settings(settings), m_window(std::move(window)), m_presses(std::move(stopWatch))
{
}

bool KeyboardControl::keyPressed(const QKeyEvent &event)
{
    // Off (the default), the window takes no key: the commands are the buttons' and the menu's.
    if (!m_settings.keyboardControl())
        return false;
    const KeyCommand command = KeyCommands::commandFor(event.key(), event.modifiers());
    // An unmapped key goes back before m_presses sees it, so it leaves the repeat timing
    // untouched.
    if (command == KeyCommand::None)
        return false;
    // As a click on a hidden or disabled button: nothing.
    if (m_presses.take(command, event.isAutoRepeat()) && isOffered(command))
        run(command);
    // take stands first in that test, so a press of a command not on offer still starts the 400 ms
    // wait.
    return true;
}

bool KeyboardControl::isOffered(KeyCommand command) const
{
    const ClockFace &face = m_control.face();
    switch (command) {
    case KeyCommand::None:
        return false;
    case KeyCommand::Start:
        return offers(face, QStringLiteral("start"));
    case KeyCommand::JudgeStop:
        return offers(face, QStringLiteral("judge-stop"));
    case KeyCommand::EmergencyStop:
        return offers(face, QStringLiteral("emergency-stop"));
    case KeyCommand::Resume:
        return offers(face, QStringLiteral("resume"));
    case KeyCommand::Arrows1:
    case KeyCommand::Arrows2:
    case KeyCommand::Arrows3:
    case KeyCommand::Arrows4:
    case KeyCommand::Arrows5:
    case KeyCommand::Arrows6:
        // Needs Arrows1 to Arrows6 to stay consecutive: Arrows3 lies 2 after Arrows1, so 1 + 2
        // gives "arrows-3".
        return offers(face, QStringLiteral("arrows-%1").arg(1 + int(command) - int(KeyCommand::Arrows1)));
    case KeyCommand::LeaveFullScreen:
        // False once the window is out of full screen, so run can share the toggle without Escape
        // switching full screen on.
        return m_window.isFullScreen();
    case KeyCommand::ToggleFullScreen:
        return true;
    case KeyCommand::Music:
        return offers(face, QStringLiteral("music"));
    case KeyCommand::Undo:
        return !m_control.undoableCommand().isEmpty();
    }
    return false;
}

void KeyboardControl::run(KeyCommand command)
{
    // The lambdas capture this reference instead of the KeyboardControl, so they depend on the
    // control's lifetime alone.
    ClockControl &control = m_control;
    std::function<void()> runs;
    switch (command) {
    case KeyCommand::None:
        return;
    case KeyCommand::Start:
        runs = [&control] { control.startOrChangeWave(); };
        break;
    case KeyCommand::JudgeStop:
        runs = [&control] { control.judgeStop(); };
        break;
    case KeyCommand::EmergencyStop:
        runs = [&control] { control.emergencyStop(); };
        break;
    case KeyCommand::Resume:
        runs = [&control] { control.resumeAfterEmergency(); };
        break;
    case KeyCommand::Arrows1:
    case KeyCommand::Arrows2:
    case KeyCommand::Arrows3:
    case KeyCommand::Arrows4:
    case KeyCommand::Arrows5:
    case KeyCommand::Arrows6: {
        const int arrows = 1 + int(command) - int(KeyCommand::Arrows1);
        runs = [&control, arrows] { control.startSingleArrows(arrows); };
        break;
    }
    case KeyCommand::LeaveFullScreen:
    case KeyCommand::ToggleFullScreen:
        runs = m_window.toggleFullScreen;
        break;
    case KeyCommand::Music:
        runs = m_window.music;
        break;
    case KeyCommand::Undo:
        runs = [&control] { control.undo(); };
        break;
    }
    m_window.run(runs);
}
