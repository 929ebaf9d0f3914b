// File > Challenge of the Day in the whole game on the headless window system: the box that
// builds the day's challenge shows how far it has got and ends in the challenge, kept for the
// day; Cancel ends it with the build's threads gone and nothing kept.

#include "shell/DailyChallengeDialog.h"
#include "ShellFixture.h"
#include "platform/FileService.h"
#include "play/ChallengeSession.h"
#include "play/DailyChallenge.h"
#include "shell/CommandIds.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
/// The threads of this process.
std::size_t Threads()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

class DailyChallengeDialogTest : public ShellTest
{
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
        ASSERT_TRUE(ArtPresent());
    }
    void TearDown() override { DailyChallengeDialog::SetToday(std::nullopt); }

    /// Sets today and chooses File > Challenge of the Day in the started game; `onBox` runs
    /// on the box while it is open.
    void AskForTheDay(const DailyChallenge::Date& day,
                      const std::function<void(DailyChallengeDialog&)>& onBox)
    {
        DailyChallengeDialog::SetToday(day);
        windows.onModal = [&](TDialog& d)
        {
            auto* box = dynamic_cast<DailyChallengeDialog*>(&d);
            ASSERT_NE(box, nullptr);
            onBox(*box);
        };
        app->RouteCommand(CM_CHALLENGE_OF_THE_DAY);
        windows.onModal = nullptr;
    }
};

TEST_F(DailyChallengeDialogTest, TheBoxShowsTheBuildAndEndsInTheDaysChallenge)
{
    const DailyChallenge::Date day{2027, 1, 1};
    Start();
    std::string opening;
    int openingBar = -1;
    std::string last;
    int lastBar = -1;
    bool endedItself = false;
    AskForTheDay(day,
                 [&](DailyChallengeDialog& box)
                 {
                     opening = box.GetDlgItemText(IDC_EXPORT_TEXT);
                     openingBar = box.Control(IDC_EXPORT_BAR)->position;
                     // The box's timer, as the window's would tick it, until the box ends;
                     // its last tick shows the build's last step before it ends the box.
                     for (int i = 0; i < 20000 && box.Building(); ++i)
                     {
                         box.EvTimer(1);
                         last = box.GetDlgItemText(IDC_EXPORT_TEXT);
                         lastBar = box.Control(IDC_EXPORT_BAR)->position;
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     }
                     endedItself = !box.Building();
                     EXPECT_EQ(box.Error(), "");
                 });
    ASSERT_TRUE(endedItself) << "the build never ended";
    EXPECT_EQ(opening, "Building the challenge of 2027-01-01...");
    EXPECT_EQ(openingBar, 0);
    EXPECT_EQ(last, "Proving the challenge's solution...");
    EXPECT_EQ(lastBar, 100);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;

    // The day's challenge is played and kept, the same bytes as a build of that day.
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "Challenge of the day, Friday 2027-01-01");
    Challenge built;
    std::string why;
    ASSERT_TRUE(DailyChallenge::Build(day, 2, built, why)) << why;
    EXPECT_EQ(ReadFile(DailyChallengeDialog::CachePath(day)), built.Format());
}

TEST(DailyChallengeProgressText, SaysWhichTrackAndHowFarItsSolveAndTheProofAre)
{
    struct Case
    {
        DailyChallenge::Progress progress;
        std::string text;
        int percent;
    };
    const Case cases[] = {
        {{3, 0, 0, false}, "Trying track 3...", 0},
        {{3, 0, 2441, false}, "Track 3: placement 0 of 2,441", 0},
        {{3, 1220, 2441, false}, "Track 3: placement 1,220 of 2,441", 49},
        {{3, 2441, 2441, false}, "Track 3: placement 2,441 of 2,441", 100},
        {{11, 2441, 2441, true}, "Proving the challenge's solution...", 100},
    };
    for (const Case& c : cases)
    {
        int percent = -1;
        EXPECT_EQ(DailyChallengeDialog::ProgressText(c.progress, percent), c.text);
        EXPECT_EQ(percent, c.percent) << c.text;
    }
}

TEST_F(DailyChallengeDialogTest, CancelEndsTheBoxWithTheBuildStoppedAndNothingKept)
{
    // A day whose build takes seconds: Cancel comes while its tracks are being solved.
    const DailyChallenge::Date day{2027, 1, 3};
    Start();
    const std::size_t before = Threads();
    bool stoppedAtOnce = false;
    AskForTheDay(day,
                 [&](DailyChallengeDialog& box)
                 {
                     for (int i = 0; i < 400; ++i)
                     {
                         box.EvTimer(1);
                         if (box.GetDlgItemText(IDC_EXPORT_TEXT).find("placement") !=
                             std::string::npos)
                             break;
                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                     }
                     ASSERT_TRUE(box.Building()) << "the build ended before Cancel";
                     box.CmCancel();
                     stoppedAtOnce = !box.Building();
                     EXPECT_EQ(box.Error(), "") << "a cancel is no failure";
                 });
    EXPECT_TRUE(stoppedAtOnce) << "Cancel returned with the build still running";
    EXPECT_LE(Threads(), before) << "a thread of the build is left running";
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_FALSE(std::filesystem::exists(DailyChallengeDialog::CachePath(day)));
    EXPECT_EQ(Doc()->Session(), nullptr) << "no challenge is opened";
}
} // namespace
