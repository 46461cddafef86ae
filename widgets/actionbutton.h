#pragma once
// A push button that follows an action: caption, visibility, enabled state and check mark
// come from the action, and a press executes it. A button with a caption of its own keeps
// that caption (the start button's text follows the clock, not the action).

#include <QPointer>
#include <QPushButton>

class QAction;

class ActionButton : public QPushButton {
    Q_OBJECT
public:
    explicit ActionButton(QWidget *parent = nullptr);

    QAction *action() const { return m_action; }
    void setAction(QAction *action);
    bool ownCaption() const { return m_ownCaption; }
    void setOwnCaption(bool value);

private:
    void followAction();

    QPointer<QAction> m_action;
    bool m_ownCaption = false;
};
