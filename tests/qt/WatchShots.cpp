// Pictures of watching a run, for looking at them: the timeline gone back half way, a
// callout where a catch was earned, the run before an edit with where the runs part, and the
// ghost of the best run beside the ball. Each is the main window as the game shows it, driven
// tick by tick, so the pictures are the same every time.
//
//   quorvin_watch_shots DIR      (run under xvfb-run, or with QT_QPA_PLATFORM=offscreen)

#include "arena/ArenaManager.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "play/PlaySession.h"
#include "play/RunPath.h"
#include "play/RunTimeline.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/TileKinds.h"

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
QMainWindow* Main()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

struct Shots
{
    QtWindowSystem& windows;
    QuorvinApp& app;
    std::string dir;

    TGameDocument& Doc()
    {
        return *static_cast<TGameDocument*>(app.GetDocManager()->GetCurrentDoc());
    }
    TGameView& View() { return *static_cast<TGameView*>(app.GetMainWindow()->GetClientWindow()); }
    void Timer() { View().EvTimer(TGameView::kTimerId); }
    void Shoot(const std::string& name)
    {
        windows.ProcessEvents(100);
        Main()->grab().save(QString::fromStdString(dir + "/" + name + ".png"));
        std::printf("%s/%s.png\n", dir.c_str(), name.c_str());
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    // A home of its own: no tip of the day, no best scores from before.
    const std::string home = dir + "/home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + "/config/quorvin");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    std::FILE* ini = std::fopen((home + "/config/quorvin/quorvin.ini").c_str(), "w");
    std::fputs("[Hints]\nSkipHints=1\n[ButtonSettings]\nTrailsOn=1\n", ini);
    std::fclose(ini);

    QtWindowSystem windows(argc, argv);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    QuorvinApp app;
    app.InitInstance();
    Main()->resize(1000, 760);
    windows.ProcessEvents(200);
    Shots s{windows, app, dir};

    // The timeline: a long run rolled on, then gone back half way along it.
    app.OpenArenaFile(QUORVIN_SOURCE_DIR "/examples/15-the-long-way.qva");
    windows.ProcessEvents(100);
    s.View().EvCommand(CM_FAST_FORWARD);
    for (int i = 0; i < 30; ++i)
        s.Timer();
    s.View().EvCommand(CM_STOP);
    s.Doc().RestoreTick(RunTimeline::TickOf(s.Doc().Play()) / 2);
    s.View().Watch().WentBack();
    s.Shoot("timeline");

    // A callout: the catches' arena rolled to its first catch, and on a few ticks.
    app.OpenArenaFile(QUORVIN_SOURCE_DIR "/examples/16-catches.qva");
    windows.ProcessEvents(100);
    s.View().EvCommand(CM_PLAY);
    for (int i = 0; i < 5000 && s.View().Watch().CalloutLabels().empty(); ++i)
        s.Timer();
    for (int i = 0; i < 4; ++i)
        s.Timer();
    s.Shoot("callout");

    // What an edit changed: the run to its finish, then a block where its first catch was.
    for (int i = 0; i < 5000 && !s.Doc().Play().Ended(); ++i)
        s.Timer();
    windows.ProcessEvents(100);
    s.View().EvCommand(CM_RESET);
    RunPath run;
    std::string why;
    RunPath::Roll(s.Doc().Play().Text(), 0, run, why);
    for (const RunEvent& e : run.Events())
        if (e.kind == RunEvent::Kind::Catch)
        {
            s.Doc().PlaceTile(e.cell, kBlockTile, false, "Place Block");
            break;
        }
    s.View().Watch().WaitForRolls();
    s.Shoot("edit-difference");

    // The ghost: the best run (before the edit) beside the run now, part way.
    s.View().EvCommand(CM_PLAY);
    for (int i = 0; i < 62; ++i)
    {
        s.Timer();
        if (i == 0)
            s.View().Watch().WaitForRolls();
    }
    s.View().EvCommand(CM_STOP);
    s.Shoot("ghost");
    return 0;
}
