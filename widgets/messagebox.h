#pragma once
// The operator's message box with one OK button, a notice, and a yes-or-no question. Behind an
// interface so that tests can read what the operator would have been told, and answer,
// without anyone pressing a button.

#include <QString>

#include <functional>

class QWidget;

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // A notice the operator acknowledges (a missing signal sound, for example).
    virtual void showInformation(QWidget *parent, const QString &text) = 0;
    // An error that ended a command; the program goes on meanwhile (the box does not wait).
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // A notice that waits for nobody (the signals' output lost or back, for example); shown like
    // an error unless the box has a look of its own for it.
    virtual void showNotice(QWidget *parent, const QString &text) { showError(parent, text); }
    // A yes-or-no question that blocks nothing: the program goes on while it is open, and
    // answered gets the operator's answer once there is one (no answer, no call). A box that
    // cannot ask answers yes at once: what was asked about goes ahead, as it did unasked.
    virtual void ask(QWidget *, const QString &, std::function<void(bool)> answered)
    {
        if (answered)
            answered(true);
    }
};
