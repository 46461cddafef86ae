#pragma once
// The operator's message box on screen: QMessageBox with one OK button.

#include "IMessageBox.h"

class TQtMessageBox final : public IMessageBox {
public:
    void ShowInformation(QWidget *aParent, const QString &aText) override;
    void ShowError(QWidget *aParent, const QString &aText) override;
};
