// Pictures of every dialog for looking at them: opens each tile's properties dialog over an
// arena, the tip of the day, the notes, the About box and the help window, and writes each
// as a PNG file, alone and over the main window.
//
//   quorvin_dialog_shots DIR      (run under xvfb-run, or with QT_QPA_PLATFORM=offscreen)

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "shell/CommandIds.h"
#include "shell/ExportDialog.h"
#include "shell/ExportProgressDialog.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameDocument.h"
#include "tiles/Tile.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <string>

namespace
{
QMainWindow* Main()
{
    // Takes the first visible main window among Qt's top-level widgets. Callers use the result
    // without a check, so the app's window has to be on screen before they run.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// The modality has to match exactly: false finds the tip, which does not block, and true finds the
// dialog now being executed. The statistics window is also a dialog, so it is told apart by its
// title.
QDialog* Dialog(bool modal)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w);
            d && d->isVisible() && d->isModal() == modal && d->windowTitle() != "Arena Statistics")
            return d;
    return nullptr;
}

/// Writes `window` alone and drawn over the main window.
void Shoot(QWidget* window, const std::string& dir, const std::string& name)
{
    QPixmap alone = window->grab();
    alone.save(QString::fromStdString(dir + "/" + name + ".png"));
    QMainWindow* main = Main();
    QPixmap scene = main->grab();
    QPainter p(&scene);
    // Both corners are taken in screen coordinates, and their difference is the dialog's place
    // within the main window: 300,200 against 100,50 gives 200,150.
    QPoint at = window->mapToGlobal(QPoint(0, 0)) - main->mapToGlobal(QPoint(0, 0));
    p.drawPixmap(at, alone);
    p.setPen(Qt::black);
    // A one-pixel outline is drawn one pixel wider and higher than its rectangle, so the size is
    // reduced by one to keep the frame on the dialog's own edge.
    p.drawRect(QRect(at, alone.size()).adjusted(0, 0, -1, -1));
    // The painter must let go of the pixmap before it is saved.
    p.end();
    scene.save(QString::fromStdString(dir + "/" + name + "-over-arena.png"));
    std::printf("%s: %dx%d at %d,%d\n", name.c_str(), alone.width(), alone.height(), at.x(),
                at.y());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    // The order matters: the window system and the codec exist before the app, and are destroyed
    // after it.
    QtWindowSystem windows(argc, argv);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    QuorvinApp app;
    app.InitInstance();
    // Gives the main window and the tip time to appear before anything looks for them.
    windows.ProcessEvents(200);

    ArenaManager* m =
        static_cast<TGameDocument*>(app.GetDocManager()->GetCurrentDoc())->TheArenaManager();
    const struct
    {
        int type;
        const char* name;
    } tiles[] = {{kStartTile, "start"},   {kStraightTile, "straight"}, {kElbowTile, "trough"},
                 {kBumperTile, "bumper"}, {kGravityTile, "gravity"},   {kWormHoleTile, "wormhole"},
                 {kFinishTile, "plain"}};
    // Four tiles to a row, in columns 1, 3, 5 and 7 of row 2, and then in row 5: tile 5 goes to
    // column 3, row 5. The loop that clicks on them uses the same formula.
    for (int i = 0; i < 7; ++i)
        m->AddTile(1 + 2 * (i % 4), 2 + 3 * (i / 4), m->NewTile(tiles[i].type));
    // The tiles were put straight into the manager, so the view is told to repaint.
    app.GetMainWindow()->GetClientWindow()->Invalidate();
    windows.ProcessEvents(200);

    // The tip may not be showing, and then there is no picture of it. It is closed so that it does
    // not cover the later ones.
    if (QDialog* tip = Dialog(false))
    {
        Shoot(tip, dir, "tip");
        tip->reject();
    }

    QWidget* view = Main()->centralWidget();
    for (int i = 0; i < 7; ++i)
    {
        std::string name = tiles[i].name;
        // The timer has to be set before the click. The dialog runs its own event loop inside
        // sendEvent, so nothing after that call happens until it closes. The timer fires within
        // that loop, takes the picture and rejects the dialog, which lets sendEvent return.
        QTimer::singleShot(300,
                           [&]
                           {
                               if (QDialog* d = Dialog(true))
                               {
                                   Shoot(d, dir, name);
                                   d->reject();
                               }
                           });
        // Five pixels in from the tile's corner, so that the press lands on the tile and not on
        // its border.
        TPoint corner = m->CalculateTilePixelPoint(1 + 2 * (i % 4), 2 + 3 * (i / 4));
        QPointF at(corner.x + 5, corner.y + 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        windows.ProcessEvents(50);
    }

    for (auto [command, name] :
         {std::pair{unsigned(CM_NOTES), "notes"}, std::pair{unsigned(CM_ABOUT), "about"}})
    {
        // A lambda cannot capture a structured binding in C++17, so the name is copied into an
        // ordinary variable.
        std::string shot = name;
        QTimer::singleShot(300,
                           [&]
                           {
                               if (QDialog* d = Dialog(true))
                               {
                                   Shoot(d, dir, shot);
                                   d->reject();
                               }
                           });
        // Blocks while the dialog is open, just as the click does above, until the timer closes
        // it.
        app.RouteCommand(command);
        windows.ProcessEvents(50);
    }

    {
        QTimer::singleShot(300,
                           [&]
                           {
                               if (QDialog* d = Dialog(true))
                               {
                                   Shoot(d, dir, "export");
                                   d->reject();
                               }
                           });
        ExportDialog sizes(app.GetMainWindow(), m->PixelSize(), false);
        sizes.Execute();
        ExportProgressDialog::Job job;
        // The job carries the arena as file text, so the export reads its own arena and does not
        // touch the one on screen.
        job.arenaFile = ArenaFile::Format(*m, "");
        job.path = dir + "/export-shot.gif";
        job.size = TSize(1920, 1080);
        // Waits longer than the other timers, so that the export is under way in the picture.
        // Rejecting the dialog then ends Execute.
        QTimer::singleShot(1500,
                           [&]
                           {
                               if (QDialog* d = Dialog(true))
                               {
                                   Shoot(d, dir, "export-progress");
                                   d->reject();
                               }
                           });
        ExportProgressDialog progress(app.GetMainWindow(), job);
        progress.Execute();
        windows.ProcessEvents(50);
    }

    app.RouteCommand(206);
    app.RouteCommand(CM_HELPCONTENTS);
    // The help window does not block, so no timer is needed: its events are processed and it is
    // grabbed directly.
    windows.ProcessEvents(500);
    // The help is a text browser standing as a window of its own, which Dialog would not find.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<QTextBrowser*>(w); help && help->isVisible())
        {
            help->grab().save(QString::fromStdString(dir + "/help.png"));
            help->scrollToAnchor("tiles");
            // The scrolled view has to be brought up to date before the second picture, or both
            // could show the same part.
            windows.ProcessEvents(100);
            help->grab().save(QString::fromStdString(dir + "/help-tiles.png"));
            std::printf("help: %dx%d\n", help->width(), help->height());
        }
    return 0;
}
