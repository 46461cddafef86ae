/*
 * Passes an error's text down a chain: CommandErrorCapture first, then ApplicationErrors, then the
 * fallback box, each tried only when the one before returns false.
 */
#include "commandguard.h"

#include "applicationerrors.h"
#include "archeryerror.h"
#include "commanderrorcapture.h"
#include "messagebox.h"

#include <exception>

void showApplicationError(const QString &text, MessageBox &fallbackBox, QWidget *parent)
{
    if (!ApplicationErrors::show(text))
        fallbackBox.showError(parent, text);
}

void runGuarded(const std::function<void()> &command, MessageBox &fallbackBox, QWidget *parent)
{
    try {
        command();
    } catch (const ArcheryError &error) {
        if (!CommandErrorCapture::take(error.message()))
            showApplicationError(error.message(), fallbackBox, parent);
    } catch (const std::exception &error) {
        // what() gives bytes, decoded here in the local 8-bit encoding; ArcheryError's message()
        // needs no such step.
        const QString text = QString::fromLocal8Bit(error.what());
        if (!CommandErrorCapture::take(text))
            showApplicationError(text, fallbackBox, parent);
    }
}
