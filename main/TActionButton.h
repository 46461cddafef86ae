#pragma once
// A push button that follows an action: caption, visibility, enabled state and check mark
// come from the action, and a press executes it. A button with a caption of its own keeps
// that caption (the start button's text follows the clock, not the action).

#include <QPointer>
#include <QPushButton>

class QAction;

class TActionButton : public QPushButton {
    Q_OBJECT
public:
    explicit TActionButton(QWidget *aParent = nullptr);

    QAction *Action() const { return fAction; }
    void SetAction(QAction *aAction);
    bool OwnCaption() const { return fOwnCaption; }
    void SetOwnCaption(bool aValue);

private:
    void FollowAction();

    QPointer<QAction> fAction;
    bool fOwnCaption = false;
};
