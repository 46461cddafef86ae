#pragma once
// The operator's message box with one OK button, and a notice. Behind an interface so that
// tests can read what the operator would have been told without anyone pressing OK.

#include <QString>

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
};
