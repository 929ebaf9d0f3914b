/*
 * Starts the application for each test in a temporary home folder and takes it down afterwards.
 * SetUp points the environment at that folder before anything reads settings, then makes the
 * window system, the message boxes and the application; TearDown releases them in reverse and
 * deletes the folder. The lookups search afresh at each call, so they follow the current window
 * and document.
 */
#include "QtAppTest.h"

#include "platform/TDocManager.h"
#include "platform/TProfile.h"
#include "shell/TGameDocument.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <filesystem>

namespace
{
// QApplication keeps references to argc and argv, so both must live as long as it does.
int sgArgc = 1;
char sgArg0[] = "quorvin_qt_tests";
char* sgArgv[] = {sgArg0, nullptr};
} // namespace

void QtAppTest::SetUp()
{
    char pattern[] = "/tmp/quorvin-qt-XXXXXX";
    itsHome = mkdtemp(pattern);
    setenv("HOME", itsHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (itsHome + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (itsHome + "/data").c_str(), 1);
    windows = MakeWindowSystem();
    boxes = std::make_unique<RecordingMessageBox>();
    // The first start's welcome is a modal browser; the tests of it start that way themselves.
    TProfile("Challenges", QuorvinApp::kProfile).WriteString("Welcomed", "1");
    app = std::make_unique<QuorvinApp>();
    app->InitInstance();
    windows->ProcessEvents(100);
}

std::unique_ptr<QtWindowSystem> QtAppTest::MakeWindowSystem()
{
    return std::make_unique<QtWindowSystem>(sgArgc, sgArgv);
}

void QtAppTest::TearDown()
{
    app.reset();
    boxes.reset();
    if (windows)
        windows->ProcessEvents(0);
    windows.reset();
    if (!itsHome.empty())
        std::filesystem::remove_all(itsHome);
}

QMainWindow* QtAppTest::Main()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

QWidget* QtAppTest::View()
{
    QMainWindow* main = Main();
    return main ? main->centralWidget() : nullptr;
}

TGameDocument* QtAppTest::Doc()
{
    return static_cast<TGameDocument*>(app->GetDocManager()->GetCurrentDoc());
}
