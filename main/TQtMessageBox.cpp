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

// Not waited for: the box goes away when the operator closes it.
QMessageBox *ShowNonModal(QWidget *aParent, QMessageBox::Icon aIcon, const QString &aText, const QString &aName)
{
    auto *box = new QMessageBox(aIcon, QApplication::applicationDisplayName(), aText, QMessageBox::Ok, aParent);
    box->setObjectName(aName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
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
    open << ShowNonModal(aParent, QMessageBox::Critical, aText, QStringLiteral("errorBox"));
}

void TQtMessageBox::ShowNotice(QWidget *aParent, const QString &aText)
{
    ShowNonModal(aParent, QMessageBox::Warning, aText, QStringLiteral("msgNotice"));
}
