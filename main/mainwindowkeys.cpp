// Keyboard and presenter control: with the setting on, keys run the operator's commands
// through the same actions as the buttons, the menu and the remote control.
#include "mainwindow.h"

#include "clocksettings.h"
#include "keycommands.h"

#include <QAction>
#include <QKeyEvent>

QAction *MainWindow::actionFor(KeyCommand command) const
{
    switch (command) {
    case KeyCommand::None:
        return nullptr;
    case KeyCommand::Start:
        return m_startAction;
    case KeyCommand::JudgeStop:
        return m_judgeStopAction;
    case KeyCommand::EmergencyStop:
        return m_emergencyStopAction;
    case KeyCommand::Resume:
        return m_resumeAction;
    case KeyCommand::Arrows1:
        return m_arrows1Action;
    case KeyCommand::Arrows2:
        return m_arrows2Action;
    case KeyCommand::Arrows3:
        return m_arrows3Action;
    case KeyCommand::Arrows4:
        return m_arrows4Action;
    case KeyCommand::Arrows5:
        return m_arrows5Action;
    case KeyCommand::Arrows6:
        return m_arrows6Action;
    case KeyCommand::LeaveFullScreen:
        return m_fullScreen ? m_fullScreenAction : nullptr;
    case KeyCommand::ToggleFullScreen:
        return m_fullScreenAction;
    case KeyCommand::Music:
        return m_musicAction;
    }
    return nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Off (the default), the window takes no key: the commands are the buttons' and the menu's.
    const KeyCommand command = m_settings && m_settings->keyboardControl()
                                   ? KeyCommands::commandFor(event->key(), event->modifiers())
                                   : KeyCommand::None;
    if (command == KeyCommand::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!m_keyCommands->take(command, event->isAutoRepeat()))
        return;
    // As a click on a hidden or disabled button: nothing.
    QAction *action = actionFor(command);
    if (action && action->isVisible() && action->isEnabled())
        action->trigger();
}
