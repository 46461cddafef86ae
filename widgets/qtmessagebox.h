#pragma once
// The operator's message box on screen: QMessageBox with one OK button. Errors show in a
// box that does not block (nothing waits for the operator); notices wait for OK.

#include "messagebox.h"

class QtMessageBox final : public MessageBox {
public:
    void showInformation(QWidget *parent, const QString &text) override;
    void showError(QWidget *parent, const QString &text) override;
    void showNotice(QWidget *parent, const QString &text) override;
    // Window-modal over parent and opened without a loop of its own: the clock goes on.
    void ask(QWidget *parent, const QString &question, std::function<void(bool)> answered) override;
};
