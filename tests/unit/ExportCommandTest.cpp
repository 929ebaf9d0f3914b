// File → Export Run Animation… on the headless window system: the dialogs in their order,
// the file written by the recorder beside the game from the arena as it is in the window,
// and the window's arena and run left exactly as they were.

#include "ShellFixture.h"

#include "arena/ArenaFile.h"
#include "ball/Ball.h"
#include "shell/ExportDialog.h"
#include "shell/ExportProgressDialog.h"
#include "shell/RunExport.h"
#include "tiles/Tile.h"

#include <chrono>
#include <sys/wait.h>
#include <thread>

namespace
{
class ExportCommandTest : public ShellTest
{
protected:
    void SetUp() override
    {
        if (!ArtPresent() || !std::filesystem::exists(ExportProgressDialog::RecorderPath()))
            GTEST_SKIP() << "the pictures or quorvin-run are not beside the test binary";
        Start();
    }
    /// Answers the export's dialogs: the size `choice` (0: the view's) and the trail box,
    /// then lets the progress dialog read its recorder until it ends.
    void AnswerDialogs(int choice, bool trails)
    {
        windows.onModal = [this, choice, trails](TDialog& d)
        {
            dialogs.push_back(d.ResourceName());
            if (d.ResourceName() == "IDD_EXPORT")
            {
                auto& sizes = static_cast<ExportDialog&>(d);
                offered = sizes.Sizes();
                trailsOffered = d.IsDlgButtonChecked(IDC_EXPORT_TRAILS) == BF_CHECKED;
                d.HandleClicked(IDC_EXPORT_FIRST_SIZE + choice);
                if (trails != trailsOffered)
                    d.HandleClicked(IDC_EXPORT_TRAILS);
                d.HandleClicked(IDOK);
            }
            else if (d.ResourceName() == "IDD_EXPORT_PROGRESS")
            {
                auto& progress = static_cast<ExportProgressDialog&>(d);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                // Only the dialog's own timer: the window's stays still, so that its run
                // can be compared afterwards.
                do
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    progress.EvTimer(1);
                    if (const ControlState* bar = d.Control(IDC_EXPORT_BAR))
                        positions.push_back(bar->position);
                } while (progress.GetOutcome() == ExportProgressDialog::Outcome::Running &&
                         std::chrono::steady_clock::now() < deadline);
                outcome = progress.GetOutcome();
                frames = progress.Frames();
            }
        };
    }

    std::vector<std::string> dialogs;
    std::vector<TSize> offered;
    bool trailsOffered = false;
    std::vector<int> positions;
    ExportProgressDialog::Outcome outcome = ExportProgressDialog::Outcome::Running;
    int frames = 0;
};

TEST_F(ExportCommandTest, WritesTheRunAndLeavesTheWindowsRunAlone)
{
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/examples/14-pinball.qva");
    ArenaManager& m = *Doc()->TheArenaManager();
    m.SetArenaPixelSize(TSize(520, 360));
    // A change not saved yet, which the export must see as well, and a run going on.
    m.AddTile(5, 5, m.NewTile(kBumperTile));
    m.Start();
    for (int i = 0; i < 20; ++i)
        windows.FireTimers();
    const std::string arenaBefore = ArenaFile::Text(m, Doc()->Notes());
    const Ball& ball = *m.GetBall();
    const double x = ball.OffsetX(), y = ball.OffsetY(), vx = ball.SpeedX(), vy = ball.SpeedY();
    const TCoordLong tile = ball.Tile();

    const std::string out = home.Path() + "/pinball.webp";
    windows.QueueFile(out);
    AnswerDialogs(0, true);
    app->RouteCommand(CM_EXPORT_RUN);

    ASSERT_EQ(windows.fileDialogs.size(), 1u);
    EXPECT_TRUE(windows.fileDialogs[0].save);
    EXPECT_EQ(windows.fileDialogs[0].path, "14-pinball.gif") << "the arena's name suggested";
    EXPECT_EQ(dialogs, (std::vector<std::string>{"IDD_EXPORT", "IDD_EXPORT_PROGRESS"}));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered[0], TSize(520, 360)) << "the view's size first";
    EXPECT_FALSE(trailsOffered) << "the game's trail switch is off";
    EXPECT_EQ(outcome, ExportProgressDialog::Outcome::Written);
    EXPECT_GT(frames, 100);
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(positions.back(), 100);
    EXPECT_TRUE(boxes.boxes.empty());

    const std::string written = ReadFile(out);
    ASSERT_GT(written.size(), 1000u);
    EXPECT_EQ(written.substr(0, 4), "RIFF");
    EXPECT_EQ(written.substr(8, 4), "WEBP");

    // The window's arena and run are as they were, and the run goes on from there.
    EXPECT_EQ(ArenaFile::Text(m, Doc()->Notes()), arenaBefore);
    EXPECT_TRUE(m.IsRunning());
    EXPECT_EQ(ball.Tile(), tile);
    EXPECT_EQ(ball.OffsetX(), x);
    EXPECT_EQ(ball.OffsetY(), y);
    EXPECT_EQ(ball.SpeedX(), vx);
    EXPECT_EQ(ball.SpeedY(), vy);
    // The animation is the one of the arena as it is in the window, not as saved.
    const std::string changed = home.Path() + "/changed.qva";
    std::ofstream(changed, std::ios::binary) << ArenaFile::Format(m, Doc()->Notes());
    auto record = [&](const std::string& arena, const std::string& to)
    {
        const std::string command =
            "'" + ExportProgressDialog::RecorderPath() + "' --record '" + to +
            "' --size 520x360 --trails " +
            (m.GetLayout() == ArenaManager::Layout::Square ? "--square-tiles " : "") + "'" + arena +
            "' >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_LE(record(changed, home.Path() + "/changed.webp"), 1) << "written";
    EXPECT_EQ(ReadFile(home.Path() + "/changed.webp"), written);
    ASSERT_EQ(record(QUORVIN_SOURCE_DIR "/examples/14-pinball.qva", home.Path() + "/saved.webp"),
              0);
    EXPECT_NE(ReadFile(home.Path() + "/saved.webp"), written);

    for (const auto& e : std::filesystem::directory_iterator(home.Path()))
        EXPECT_EQ(e.path().filename().string().rfind(".pinball", 0), std::string::npos)
            << "a temporary file is left: " << e.path();
}

TEST_F(ExportCommandTest, ARefusedFileIsReported)
{
    windows.QueueFile(home.Path() + "/run.png");
    AnswerDialogs(1, false);
    app->RouteCommand(CM_EXPORT_RUN);
    EXPECT_EQ(outcome, ExportProgressDialog::Outcome::Failed);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(".gif or .webp"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/run.png"));
}

TEST_F(ExportCommandTest, CancellingTheFileDialogDoesNothing)
{
    windows.QueueFile("");
    AnswerDialogs(0, false);
    app->RouteCommand(CM_EXPORT_RUN);
    EXPECT_TRUE(dialogs.empty());
}
} // namespace
