#include "TNocklineApplication.h"

#include "EArcheryError.h"
#include "TQtMessageBox.h"

#include <exception>

TNocklineApplication::TNocklineApplication(int &argc, char **argv)
    : QApplication(argc, argv), fMessageBox(std::make_shared<TQtMessageBox>())
{
    setApplicationName(QStringLiteral("Nockline"));
    setApplicationDisplayName(QStringLiteral("Veldmark Nockline"));
    setApplicationVersion(QStringLiteral(NOCKLINE_VERSION_STRING));
    setOrganizationName(QStringLiteral("Veldmark"));
}

TNocklineApplication::~TNocklineApplication() = default;

void TNocklineApplication::SetMessageBox(std::shared_ptr<IMessageBox> aMessageBox)
{
    fMessageBox = std::move(aMessageBox);
}

bool TNocklineApplication::notify(QObject *aReceiver, QEvent *aEvent)
{
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (const EArcheryError &error) {
        ShowError(error.Message());
    } catch (const std::exception &error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowError(tr("An unknown error occurred."));
    }
    return false;
}

void TNocklineApplication::ShowError(const QString &aText)
{
    if (!fMessageBox)
        return;
    // The box runs its own event loop, and a timer tick can fail again while it is open:
    // later errors wait until the box is closed, and the same text is not queued twice,
    // so a repeating fault does not stack up boxes.
    if (!fPendingErrors.contains(aText))
        fPendingErrors.append(aText);
    if (fShowingError)
        return;
    fShowingError = true;
    while (!fPendingErrors.isEmpty()) {
        const QString text = fPendingErrors.first();
        fMessageBox->ShowError(activeWindow(), text);
        fPendingErrors.removeFirst();
    }
    fShowingError = false;
}
