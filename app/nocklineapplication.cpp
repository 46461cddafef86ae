#include "nocklineapplication.h"

#include "applicationerrors.h"
#include "archeryerror.h"
#include "qtmessagebox.h"

#include <exception>

NocklineApplication::NocklineApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_messageBox(std::make_shared<QtMessageBox>())
{
    setIdentity();
    setApplicationDisplayName(QStringLiteral("Veldmark Nockline"));
    // Every error a command or a reaction catches itself is shown the same way.
    ApplicationErrors::setShower([this](const QString &text) { showError(text); });
}

void NocklineApplication::setIdentity()
{
    setApplicationName(QStringLiteral("Nockline"));
    setApplicationVersion(QStringLiteral(NOCKLINE_VERSION_STRING));
    setOrganizationName(QStringLiteral("Veldmark"));
}

NocklineApplication::~NocklineApplication()
{
    ApplicationErrors::setShower({});
}

void NocklineApplication::setMessageBox(std::shared_ptr<MessageBox> messageBox)
{
    m_messageBox = std::move(messageBox);
}

bool NocklineApplication::notify(QObject *receiver, QEvent *e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (const ArcheryError &error) {
        showError(error.message());
    } catch (const std::exception &error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(tr("An unknown error occurred."));
    }
    return false;
}

void NocklineApplication::showError(const QString &text)
{
    if (!m_messageBox)
        return;
    // The box runs its own event loop, and a timer tick can fail again while it is open:
    // later errors wait until the box is closed, and the same text is not queued twice,
    // so a repeating fault does not stack up boxes.
    if (!m_pendingErrors.contains(text))
        m_pendingErrors.append(text);
    if (m_showingError)
        return;
    m_showingError = true;
    while (!m_pendingErrors.isEmpty()) {
        const QString next = m_pendingErrors.first();
        m_messageBox->showError(activeWindow(), next);
        m_pendingErrors.removeFirst();
    }
    m_showingError = false;
}
