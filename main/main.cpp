// Program entry: the application with its error handler, the main window, the event loop.
#include "TNocklineApplication.h"
#include "uMain.h"

int main(int argc, char *argv[])
{
    TNocklineApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/nockline.svg")));

    TfrmMainArcheryTimer frmMainArcheryTimer;
    // The about window (issue 10) is created here, hidden, after the main window.

    QObject::connect(&frmMainArcheryTimer, &TfrmMainArcheryTimer::Closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    frmMainArcheryTimer.show();
    return app.exec();
}
