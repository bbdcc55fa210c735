// The baseline of bench_startup: a bare Qt program that opens one empty main
// window and quits as soon as it is shown, saying so on its output.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.resize(1024, 720);
    window.show();
    QTimer::singleShot(0, &app, [] {
        // The line the benchmark stops its clock on, as the program writes it.
        std::printf("main window shown\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
