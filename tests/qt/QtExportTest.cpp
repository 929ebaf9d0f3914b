// Exporting a run in real (offscreen) Qt windows: the progress dialog's bar follows the
// recorder, Cancel stops it and leaves no file, and an export left alone closes itself.

#include "QtAppTest.h"
#include "challenge/Challenge.h"
#include "platform/MessageBox.h"
#include "platform/TDecoratedFrame.h"
#include "play/BallRestWatch.h"
#include "play/PlaySession.h"
#include "shell/ExportProgressDialog.h"
#include "shell/RunExport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Null before the dialog is shown and after it has closed. The timers below fire at such moments
// too and rely on it.
QDialog* Dialog(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}
} // namespace

class QtExportTest : public QtAppTest
{
protected:
    void SetUp() override
    {
        // Without the recorder program no export can run, so the tests are skipped, not failed.
        if (!std::filesystem::exists(ExportProgressDialog::RecorderPath()))
            GTEST_SKIP() << "quorvin-run is not beside the test binary";
        QtAppTest::SetUp();
        // With the home folder as the temporary folder, FilesStartingWith can count the copies an
        // export leaves behind.
        setenv("TMPDIR", itsHome.c_str(), 1); // where the arena copy goes
    }
    void TearDown() override
    {
        QtAppTest::TearDown();
        unsetenv("TMPDIR");
    }
    TWindow* Frame() { return app->GetMainWindow(); }
    /// Files in the home folder whose names begin with `prefix`.
    int FilesStartingWith(const std::string& prefix)
    {
        int n = 0;
        // rfind with position 0 matches only at the very start of the name, and the comparison
        // adds 1 or 0. For ".big.gif" a file ".big.gif.tmp" counts and "big.gif" does not.
        // Subfolders are not searched.
        for (const auto& e : std::filesystem::directory_iterator(itsHome))
            n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(QtExportTest, TheFileMenuOffersTheExport)
{
    auto* main = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    // There may be no active window offscreen, so a visible main window replaces whatever
    // activeWindow gave.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            main = m;
    ASSERT_NE(main, nullptr);
    bool found = false;
    for (QAction* menu : main->menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                found = found || item->text() == "&Export Run Animation...";
    EXPECT_TRUE(found);
}

TEST_F(QtExportTest, TheBarFollowsTheRecorderAndCancelLeavesNoFile)
{
    ExportProgressDialog::Job job;
    // A run that never finishes: it is recorded until its ball comes to rest, some 200 big
    // frames that take seconds to write, so that Cancel comes long before the end even on a
    // loaded machine (a short run could end first).
    job.arenaFile = FileBytes(QUORVIN_SOURCE_DIR "/tests/runner/data/nofinish.qva");
    // The same arena is first played here without a window, to learn at which tick its ball comes
    // to rest. The recorder's frame count is checked against this number afterwards.
    long restTick = 0;
    {
        PlaySession play;
        std::string why;
        ASSERT_TRUE(play.Load(job.arenaFile, why)) << why;
        play.Start();
        BallRestWatch watch;
        bool rested = false;
        // The limit of 5000 ticks keeps the loop finite should the ball never rest. The tick at
        // which the watch reports the rest is counted too.
        while (restTick < 5000 && !rested)
        {
            play.Tick();
            ++restTick;
            rested = watch.Tick(play.Manager());
        }
        ASSERT_TRUE(rested) << "the ball of this arena should come to rest";
        ASSERT_GT(restTick, 150) << "too short a run to cancel in time";
    }
    job.path = itsHome + "/big.gif";
    job.size = TSize(1600, 1200);
    ExportProgressDialog dialog(Frame(), job);

    std::vector<int> values;
    QString text;
    bool clicked = false;
    QTimer watch;
    // Execute does not return until the export is over, so the bar is read from this timer while
    // the dialog's event loop runs. After the click it does nothing more, so Cancel is pressed
    // once and `values` ends with the last value before it.
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         QDialog* d = Dialog("Exporting the Run");
                         if (!d || clicked)
                             return;
                         auto* bar = d->findChild<QProgressBar*>();
                         ASSERT_NE(bar, nullptr);
                         values.push_back(bar->value());
                         // Waiting for 2 makes sure the recorder is at work and has reported
                         // progress, so that Cancel stops a real recording.
                         if (bar->value() >= 2)
                         {
                             text = d->findChild<QLabel*>()->text();
                             for (QPushButton* b : d->findChildren<QPushButton*>())
                                 if (b->text() == "Cancel")
                                 {
                                     clicked = true;
                                     b->click();
                                 }
                         }
                     });
    watch.start(10);
    // Should the dialog not end, it is rejected so that the test does not hang.
    QTimer::singleShot(60000,
                       []
                       {
                           if (QDialog* d = Dialog("Exporting the Run"))
                               d->reject();
                       });
    dialog.Execute();
    watch.stop();

    EXPECT_TRUE(clicked);
    EXPECT_EQ(dialog.GetOutcome(), ExportProgressDialog::Outcome::Cancelled);
    ASSERT_FALSE(values.empty());
    // The bar may stand still between two looks but must not go back.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LT(values.back(), 100);
    // The start position is a frame too: a rest at tick 200 makes 201 frames, and the label then
    // ends in " of 201".
    EXPECT_EQ(dialog.Frames(), restTick + 1) << "the start and a frame a tick until the rest";
    EXPECT_TRUE(text.startsWith("Frame ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(" of " + QString::number(restTick + 1))) << text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(job.path)) << "a cancelled export writes nothing";
    EXPECT_EQ(FilesStartingWith(".big.gif"), 0) << "nor half a file";
    EXPECT_EQ(FilesStartingWith("quorvin-export-"), 0) << "the arena copy is gone";
}

TEST_F(QtExportTest, AnExportLeftAloneEndsByItself)
{
    // The copies a killed game left (its process gone) are removed by the next export; a
    // running game's are not.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    // A failed fork gives -1, which waitpid would take as "any child". The wait itself is needed
    // because an ended child keeps its process number until it is collected, and would still look
    // alive to the export.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The process number stands between the prefix and the last part, and tells whose copy it is:
    // process 4242 gives "quorvin-export-4242-AbC123". Process 1 in the next name is the system's
    // first process, which runs as long as the system does.
    const std::string stale = itsHome + "/quorvin-export-" + std::to_string(gone) + "-AbC123";
    const std::string running = itsHome + "/quorvin-export-1-AbC123";
    for (const std::string& copy : {stale, running})
        std::ofstream(copy) << "13 9";

    ExportProgressDialog::Job job;
    job.arenaFile = FileBytes(QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva");
    job.path = itsHome + "/small.webp";
    job.size = TSize(140, 100);
    job.trails = true;
    ExportProgressDialog dialog(Frame(), job);
    // The bar's own values start at 0, so -1 still standing at the end means that the dialog was
    // never seen.
    int last = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         if (QDialog* d = Dialog("Exporting the Run"))
                             last = d->findChild<QProgressBar*>()->value();
                     });
    watch.start(5);
    QTimer::singleShot(60000,
                       []
                       {
                           if (QDialog* d = Dialog("Exporting the Run"))
                               d->reject();
                       });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(dialog.GetOutcome(), ExportProgressDialog::Outcome::Written);
    EXPECT_EQ(dialog.FramesDone(), dialog.Frames());
    EXPECT_GE(last, 0) << "the dialog was shown";
    const std::string written = FileBytes(job.path);
    // The length is asserted first because substr throws if the string is shorter than the
    // position asked for.
    ASSERT_GT(written.size(), 100u);
    // A WebP file is a RIFF container: four bytes "RIFF", four bytes of length, then "WEBP" at
    // position 8.
    EXPECT_EQ(written.substr(8, 4), "WEBP");
    EXPECT_FALSE(std::filesystem::exists(stale)) << "a killed game's copy is removed";
    EXPECT_TRUE(std::filesystem::exists(running)) << "a running game's copy is left";
    // Taken away by hand so that the count below sees only what this export itself left.
    std::filesystem::remove(running);
    EXPECT_EQ(FilesStartingWith("quorvin-export-"), 0);
    EXPECT_TRUE(boxes->boxes.empty());
}

// In a challenge the export records the proof's run of the arena as placed: the picture
// carries the solution's code, and the runner's --verify proves it from the picture alone.
TEST_F(QtExportTest, AChallengesExportCarriesItsSolutionAndProvesIt)
{
    const std::string challengePath = QUORVIN_SOURCE_DIR "/challenges/c1-01-mind-the-gap.qvc";
    Challenge challenge;
    std::string why;
    ASSERT_TRUE(Challenge::Read(FileBytes(challengePath), challenge, why)) << why;
    ExportProgressDialog::Job job;
    // The solution stored in the challenge is itself the text of an arena, so it is exported as
    // the player's finished one would be.
    job.arenaFile = challenge.solution;
    job.challengeFile = challenge.Format();
    job.path = itsHome + "/proof.gif";
    job.size = TSize(130, 100);
    ExportProgressDialog dialog(Frame(), job);
    QTimer::singleShot(60000,
                       []
                       {
                           if (QDialog* d = Dialog("Exporting the Run"))
                               d->reject();
                       });
    EXPECT_EQ(dialog.Execute(), IDOK);
    ASSERT_EQ(dialog.GetOutcome(), ExportProgressDialog::Outcome::Written) << dialog.Error();
    EXPECT_EQ(FilesStartingWith("quorvin-export-"), 0) << "both copies are gone";
    // The quotes keep a path with spaces in one piece for the shell. The runner gets the
    // challenge's file from the source tree and the picture, but not the solution.
    const std::string command = "'" + ExportProgressDialog::RecorderPath() + "' --verify '" +
                                job.path + "' --challenge '" + challengePath + "' >/dev/null";
    // std::system gives 0 here only if the shell ran and the runner ended with exit code 0.
    EXPECT_EQ(std::system(command.c_str()), 0) << "verified with three stars";
}
