#pragma once
// Runs an operator command and shows an error it throws the way the application shows every
// error. Commands run from Qt's signal handling (button presses, menu entries); catching
// here keeps exceptions out of Qt's own frames, which are not built to unwind them.

#include <functional>

class MessageBox;
class QString;
class QWidget;

// Shows through the application's error handler (ApplicationErrors) when there is one,
// otherwise in fallbackBox. A command run for a remote reports its
// error to that remote instead (see CommandErrorCapture).
void runGuarded(const std::function<void()> &command, MessageBox &fallbackBox, QWidget *parent);
void showApplicationError(const QString &text, MessageBox &fallbackBox, QWidget *parent);
