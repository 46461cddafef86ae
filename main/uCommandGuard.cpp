#include "uCommandGuard.h"

#include "EArcheryError.h"
#include "IMessageBox.h"
#include "TNocklineApplication.h"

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
        ShowApplicationError(error.Message(), aFallbackBox, aParent);
    } catch (const std::exception &error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()), aFallbackBox, aParent);
    }
}
