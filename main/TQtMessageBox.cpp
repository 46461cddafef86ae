#include "TQtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

void ShowModal(QWidget *aParent, QMessageBox::Icon aIcon, const QString &aText)
{
    QMessageBox box(aIcon, QApplication::applicationDisplayName(), aText, QMessageBox::Ok, aParent);
    box.exec();
}

} // namespace

void TQtMessageBox::ShowInformation(QWidget *aParent, const QString &aText)
{
    ShowModal(aParent, QMessageBox::Information, aText);
}

void TQtMessageBox::ShowError(QWidget *aParent, const QString &aText)
{
    // Nothing waits for the operator: the box stays until OK while the clock, the signals
    // and the remotes go on. A fault that repeats brings its open box forward, not a new one.
    static QList<QPointer<QMessageBox>> open;
    open.removeAll(QPointer<QMessageBox>());
    for (const QPointer<QMessageBox> &box : std::as_const(open))
        if (box->text() == aText && box->isVisible()) {
            box->raise();
            return;
        }
    auto *box =
        new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), aText, QMessageBox::Ok, aParent);
    box->setObjectName(QStringLiteral("errorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    open << box;
}

void TQtMessageBox::ShowNotice(QWidget *aParent, const QString &aText)
{
    // Not modal and not waited for: the box goes away when the operator closes it.
    auto *box =
        new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), aText, QMessageBox::Ok, aParent);
    box->setObjectName(QStringLiteral("msgNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
