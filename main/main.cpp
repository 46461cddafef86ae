#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Veldmark Nockline"));
    window.setStyleSheet(QStringLiteral("background: black;"));
    window.showFullScreen();
    return app.exec();
}
