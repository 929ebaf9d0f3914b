// quorvin-barewindow: the least a Qt 6 Widgets program does to show a window, for the
// start-up benchmark (scripts/startup-bench.sh) to hold the game against. A QMainWindow of
// the game's first size with a menu bar, a tool bar, a status bar and a central widget that
// paints; like the game under QUORVIN_EXIT_ON_FIRST_PAINT, it reports its first paint and
// ends once that has reached the screen.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace
{
class Canvas : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::darkGreen);
        static bool painted = false;
        if (!painted)
        {
            painted = true;
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    window.addToolBar("Tiles")->addAction("Tile");
    window.statusBar()->showMessage("Ready");
    window.setCentralWidget(new Canvas);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 800, argc > 2 ? std::atoi(argv[2]) : 600);
    window.show();
    return app.exec();
}
