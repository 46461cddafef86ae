#include "TQtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void Show(QWidget *aParent, QMessageBox::Icon aIcon, const QString &aText)
{
    QMessageBox box(aIcon, QApplication::applicationDisplayName(), aText, QMessageBox::Ok, aParent);
    box.exec();
}

} // namespace

void TQtMessageBox::ShowInformation(QWidget *aParent, const QString &aText)
{
    Show(aParent, QMessageBox::Information, aText);
}

void TQtMessageBox::ShowError(QWidget *aParent, const QString &aText)
{
    Show(aParent, QMessageBox::Critical, aText);
}
