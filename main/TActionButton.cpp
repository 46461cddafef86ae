#include "TActionButton.h"

#include <QAction>

TActionButton::TActionButton(QWidget *aParent) : QPushButton(aParent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (fAction)
            fAction->trigger();
    });
}

void TActionButton::SetAction(QAction *aAction)
{
    if (fAction)
        disconnect(fAction, nullptr, this, nullptr);
    fAction = aAction;
    if (fAction)
        connect(fAction, &QAction::changed, this, &TActionButton::FollowAction);
    FollowAction();
}

void TActionButton::SetOwnCaption(bool aValue)
{
    fOwnCaption = aValue;
    FollowAction();
}

void TActionButton::FollowAction()
{
    if (!fAction)
        return;
    if (!fOwnCaption)
        setText(fAction->text());
    setEnabled(fAction->isEnabled());
    setVisible(fAction->isVisible());
    // A click toggles the button and then the action; the action's state is the one kept.
    setCheckable(fAction->isCheckable());
    setChecked(fAction->isChecked());
}
