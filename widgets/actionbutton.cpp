/*
 * Keeps a push button in step with a QAction: setAction() subscribes to its changes,
 * followAction() copies its state, and a click triggers it.
 */
#include "actionbutton.h"

#include <QAction>

ActionButton::ActionButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action->trigger();
    });
}

void ActionButton::setAction(QAction *action)
{
    // Otherwise the former action's changes would go on refreshing this button.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (m_action)
        connect(m_action, &QAction::changed, this, &ActionButton::followAction);
    followAction();
}

void ActionButton::setOwnCaption(bool value)
{
    m_ownCaption = value;
    followAction();
}

void ActionButton::followAction()
{
    // Without an action the button keeps its last look.
    if (!m_action)
        return;
    if (!m_ownCaption)
        setText(m_action->text());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    // A click toggles the button and then the action; the action's state is the one kept.
    setCheckable(m_action->isCheckable());
    setChecked(m_action->isChecked());
}
