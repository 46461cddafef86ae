#include "uCommandGuard.h"

#include "EArcheryError.h"
#include "IMessageBox.h"
#include "TNocklineApplication.h"
#include "commanderrorcapture.h"

#include <exception>

void ShowApplicationError(const QString &aText, IMessageBox &aFallbackBox, QWidget *aParent)
{
    if (auto *app = qobject_cast<TNocklineApplication *>(QCoreApplication::instance()))
        app->ShowError(aText);
    else
        aFallbackBox.ShowError(aParent, aText);
}

void RunGuarded(const std::function<void()> &aCommand, IMessageBox &aFallbackBox, QWidget *aParent)
{
    try {
        aCommand();
    } catch (const EArcheryError &error) {
        if (!CommandErrorCapture::take(error.Message()))
            ShowApplicationError(error.Message(), aFallbackBox, aParent);
    } catch (const std::exception &error) {
        const QString text = QString::fromLocal8Bit(error.what());
        if (!CommandErrorCapture::take(text))
            ShowApplicationError(text, aFallbackBox, aParent);
    }
}
