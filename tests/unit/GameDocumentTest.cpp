#include "ShellFixture.h"

#include "ball/Ball.h"
#include "platform/TClientDC.h"

#include <cstring>

TEST_F(ShellTest, SaveWritesHeaderArenaAndNotesAndRevertRestoresThem)
{
    Start();
    std::strcpy(Doc()->Notes(), "Two\nlines");
    windows.QueueFile(ArenaPath("saved"));
    app->RouteCommand(CM_FILESAVEAS);
    std::string path = ArenaPath("saved.qva");
    ASSERT_NE(Doc()->GetDocPath(), nullptr);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), path);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - saved.qva");

    std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.rfind("19970705\r\n", 0), 0u);
    EXPECT_NE(bytes.find("Two\r\nlines"), std::string::npos);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "every line feed follows a carriage return";

    // Change gravity and notes, then go back to the file.
    Click(407);
    std::strcpy(Doc()->Notes(), "changed");
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 0);
    EXPECT_EQ(Button(407)->GetButtonState(), TButtonGadget::Up);
    ASSERT_TRUE(app->IsCommandEnabled(CM_FILEREVERT));
    app->RouteCommand(CM_FILEREVERT);
    EXPECT_FALSE(Doc()->IsDirty());
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 1);
    EXPECT_EQ(Button(407)->GetButtonState(), TButtonGadget::Down);
    EXPECT_STREQ(Doc()->Notes(), "Two\nlines");
    EXPECT_TRUE(View()->PaintPending());
}

TEST_F(ShellTest, GravitySurvivesSaveAndReopen)
{
    Start();
    Click(407);
    EXPECT_TRUE(Doc()->IsDirty());
    windows.QueueFile(ArenaPath("g.qva"));
    app->RouteCommand(CM_FILESAVE); // no path yet: Save As
    EXPECT_FALSE(Doc()->IsDirty());
    app->GetDocManager()->CmFileNew();
    EXPECT_EQ(Button(407)->GetButtonState(), TButtonGadget::Down);
    windows.QueueFile(ArenaPath("g.qva"));
    app->RouteCommand(CM_FILEOPEN);
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 0);
    EXPECT_EQ(Button(407)->GetButtonState(), TButtonGadget::Up);
    EXPECT_EQ(windows.fileDialogs.back().description, "Quorvin Arena (*.QVA)");
    EXPECT_EQ(windows.fileDialogs.back().filter, "*.qva");
}

TEST_F(ShellTest, LongNotesSurviveAndNotesStopAtNul)
{
    Start();
    std::string notes(2047, 'n');
    std::strcpy(Doc()->Notes(), notes.c_str());
    windows.QueueFile(ArenaPath("n.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    Click(407);
    app->RouteCommand(CM_FILEREVERT);
    EXPECT_EQ(std::string(Doc()->Notes()), notes);

    std::string bytes = ReadFile(ArenaPath("n.qva"));
    bytes.replace(bytes.size() - 2047, 2047, std::string("ab\0cd", 5));
    std::ofstream(ArenaPath("nul.qva"), std::ios::binary) << bytes;
    app->OpenArenaFile(ArenaPath("nul.qva"));
    EXPECT_STREQ(Doc()->Notes(), "ab");
}

TEST_F(ShellTest, FailedSaveKeepsTheOldFileAndTheChangedFlag)
{
    Start();
    windows.QueueFile(ArenaPath("keep.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    std::string before = ReadFile(ArenaPath("keep.qva"));
    Click(407);

    windows.QueueFile(ArenaPath("missing/folder/x.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    EXPECT_TRUE(Doc()->IsDirty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("keep.qva"));
    EXPECT_EQ(ReadFile(ArenaPath("keep.qva")), before);
}

TEST_F(ShellTest, UnreadableOrDamagedFilesAreRefused)
{
    Start();
    app->OpenArenaFile(ArenaPath("nothere.qva"));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, "Unable to open document.");

    std::ofstream(ArenaPath("bad.qva"), std::ios::binary) << "19970705\r\n0 9\r\n";
    boxes.boxes.clear();
    app->GetDocManager()->CmFileNew();
    app->OpenArenaFile(ArenaPath("bad.qva"));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[0].text.find("cannot be read"), std::string::npos);
    EXPECT_EQ(boxes.boxes[1].text, "Unable to open document.");
}

TEST_F(ShellTest, ARefusedFileLeavesTheOpenArenaInPlace)
{
    Start();
    TGameDocument* before = Doc();
    ArenaManager* arena = before->TheArenaManager();
    Click(407); // gravity off: an edit the refused file must not undo
    ASSERT_EQ(arena->GravityOn(), 0);
    std::ofstream(ArenaPath("bad.qva"), std::ios::binary) << "19970705\r\n3 3\r\n\r\n 99 0 0";
    boxes.QueueReply(IDNO); // discard the changes when asked
    app->OpenArenaFile(ArenaPath("bad.qva"));
    EXPECT_EQ(Doc(), before) << "the arena that was open stays open";
    EXPECT_EQ(Doc()->TheArenaManager(), arena);
    EXPECT_EQ(boxes.boxes.back().text, "Unable to open document.");
    EXPECT_EQ(Button(407)->GetButtonState(), TButtonGadget::Up) << "gravity button follows it";
    EXPECT_EQ(app->pItsStatsDialog->GetStats(), arena->GetStats());
}

TEST_F(ShellTest, EveryTileButtonSelectsItsTypeAndNamesIt)
{
    const struct
    {
        int id;
        int type;
        const char* name;
    } theCases[] = {
        {300, 2, "Empty Tile"},          {301, 3, "Solid Block Tile"},
        {302, 4, "Elbow Trough Tile"},   {303, 9, "Tee Trough Tile"},
        {304, 10, "Cross Trough Tile"},  {305, 5, "Straight Trough Tile"},
        {306, 6, "Start Tile"},          {307, 7, "Finish Tile"},
        {308, 8, "Gravity Tile"},        {309, 11, "Bumper Tile"},
        {310, 13, "Double Elbow Trough Tile"}, {311, 12, "Worm Hole Tile"},
        {312, 14, "Ramp-Up Trough Tile"}, {313, 15, "Ramp-Down Trough Tile"},
    };
    Start();
    for (const auto& c : theCases)
    {
        Click(c.id);
        EXPECT_EQ(Doc()->TheArenaManager()->CurrentTileType(), c.type) << c.id;
        EXPECT_EQ(app->pItsMessageBar->GetText(), std::string("Selected Tile:     ") + c.name);
        for (int other = 300; other <= 313; ++other)
            EXPECT_EQ(Button(other)->GetButtonState() == TButtonGadget::Down, other == c.id);
    }
    View()->CmTileButton(299);
    EXPECT_EQ(boxes.beeps.size(), 1u);
    EXPECT_EQ(app->pItsMessageBar->GetText(),
              "Selected Tile:     Invalid Tile Button ID in TGameView::CmTileButton()");
    EXPECT_EQ(Doc()->TheArenaManager()->CurrentTileType(), 15);
}

TEST_F(ShellTest, HintsShowOnTheMessageBarAndGoAgain)
{
    Start();
    app->pItsMessageBar->SetText("Selected Tile:     Empty Tile");
    Frame().ShowHint(401);
    EXPECT_EQ(app->pItsMessageBar->Shown(), "Roll The Ball");
    Frame().ShowHint(24334);
    EXPECT_EQ(app->pItsMessageBar->Shown(), "Saves this arena with a new name");
    Frame().ClearHint();
    EXPECT_EQ(app->pItsMessageBar->Shown(), "Selected Tile:     Empty Tile");
}

TEST_F(ShellTest, ViewRunsItsTimerAndOutOfTimersIsReported)
{
    Start();
    ASSERT_EQ(windows.timers.size(), 1u);
    EXPECT_EQ(windows.timers[0].window, View());
    EXPECT_EQ(windows.timers[0].id, 1u);
    EXPECT_EQ(windows.timers[0].ms, 55u);
    app->GetDocManager()->CloseAll();
    EXPECT_TRUE(windows.timers.empty());

    windows.maxTimers = 0;
    app->GetDocManager()->CmFileNew();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Out of Timers");
    EXPECT_EQ(boxes.boxes[0].flags & 0xF0, unsigned(MB_ICONEXCLAMATION));
    EXPECT_NE(View(), nullptr);
}

TEST_F(ShellTest, SingleStepAdvancesThreeUpdatesAndHalts)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    Start();
    // A reference arena, ticked once by hand.
    QV_Sound sound;
    ArenaManager reference(13, 9, &sound, nullptr);
    reference.SetArenaPixelSize(View()->GetClientRect().Size());
    TBitmap surface(View()->GetClientRect().Size());
    TDC dc(surface);
    reference.Start();
    reference.Timer(dc);
    reference.Timer(dc);

    ArenaManager* m = Doc()->TheArenaManager();
    View()->CmSingleStep(); // while halted
    EXPECT_FALSE(m->IsRunning());
    app->RouteCommand(401);
    EXPECT_TRUE(m->IsRunning());
    View()->CmSingleStep(); // while rolling
    EXPECT_FALSE(m->IsRunning());
    EXPECT_EQ(m->GetBall()->Tile(), reference.GetBall()->Tile());
    EXPECT_EQ(m->GetBall()->Offset().x, reference.GetBall()->Offset().x);
    EXPECT_EQ(m->GetBall()->Offset().y, reference.GetBall()->Offset().y);
    EXPECT_GT(windows.WindowOf(*View())->surfaceShows, 0);
}

TEST_F(ShellTest, TimerTicksRollTheBallWhenStarted)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    Start();
    ArenaManager* m = Doc()->TheArenaManager();
    auto before = m->GetBall()->Offset();
    windows.FireTimers();
    EXPECT_EQ(m->GetBall()->Offset().x, before.x);
    app->RouteCommand(401);
    for (int i = 0; i < 5; ++i)
        windows.FireTimers();
    EXPECT_TRUE(m->GetBall()->Offset().x != before.x || m->GetBall()->Offset().y != before.y);
    app->RouteCommand(403);
    EXPECT_FALSE(m->IsRunning());
    View()->UpdateWindow();
    EXPECT_FALSE(View()->PaintPending());
}
