#pragma once
// The operator's message box on screen: QMessageBox with one OK button. Errors show in a
// box that does not block (nothing waits for the operator); notices wait for OK.

#include "IMessageBox.h"

class TQtMessageBox final : public IMessageBox {
public:
    void ShowInformation(QWidget *aParent, const QString &aText) override;
    void ShowError(QWidget *aParent, const QString &aText) override;
    void ShowNotice(QWidget *aParent, const QString &aText) override;
};
