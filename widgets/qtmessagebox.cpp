#include "qtmessagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

void showModal(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

// Not waited for: the box goes away when the operator closes it.
QMessageBox *showNonModal(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &name)
{
    auto *box = new QMessageBox(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

} // namespace

void QtMessageBox::showInformation(QWidget *parent, const QString &text)
{
    showModal(parent, QMessageBox::Information, text);
}

void QtMessageBox::showError(QWidget *parent, const QString &text)
{
    // Nothing waits for the operator: the box stays until OK while the clock, the signals
    // and the remotes go on. A fault that repeats brings its open box forward, not a new one.
    static QList<QPointer<QMessageBox>> open;
    open.removeAll(QPointer<QMessageBox>());
    for (const QPointer<QMessageBox> &box : std::as_const(open))
        if (box->text() == text && box->isVisible()) {
            box->raise();
            return;
        }
    open << showNonModal(parent, QMessageBox::Critical, text, QStringLiteral("errorBox"));
}

void QtMessageBox::ask(QWidget *parent, const QString &question, std::function<void(bool)> answered)
{
    auto *box = new QMessageBox(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName(QStringLiteral("questionBox"));
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
        if (answered)
            answered(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
}

void QtMessageBox::showNotice(QWidget *parent, const QString &text)
{
    showNonModal(parent, QMessageBox::Warning, text, QStringLiteral("msgNotice"));
}
