#include "ShellFixture.h"

#include "ball/Ball.h"
#include "platform/TClientDC.h"

#include <cstring>
#include <fstream>

TEST_F(ShellTest, SaveWritesHeaderArenaAndNotesAndRevertRestoresThem)
{
    Start();
    // Notes() gives the document's own buffer, so what is written here goes into the next save.
    std::strcpy(Doc()->Notes(), "Two\nlines");
    // The name is given without an extension; the save adds ".qva", as the path below shows.
    windows.QueueFile(ArenaPath("saved"));
    app->RouteCommand(CM_FILESAVEAS);
    std::string path = ArenaPath("saved.qva");
    ASSERT_NE(Doc()->GetDocPath(), nullptr);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), path);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - saved.qva");

    std::string bytes = ReadFile(path);
    // A search backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The same form is used on message texts further down.
    EXPECT_EQ(bytes.rfind("19970705\r\n", 0), 0u);
    EXPECT_NE(bytes.find("Two\r\nlines"), std::string::npos);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1)
        << "every line feed follows a carriage return";

    // Change gravity and notes, then go back to the file.
    Click(CM_GRAVITY);
    std::strcpy(Doc()->Notes(), "changed");
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 0);
    EXPECT_EQ(Button(CM_GRAVITY)->GetButtonState(), TButtonGadget::Up);
    ASSERT_TRUE(app->IsCommandEnabled(CM_FILEREVERT));
    app->RouteCommand(CM_FILEREVERT);
    EXPECT_FALSE(Doc()->IsDirty());
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 1);
    EXPECT_EQ(Button(CM_GRAVITY)->GetButtonState(), TButtonGadget::Down);
    EXPECT_STREQ(Doc()->Notes(), "Two\nlines");
    // The reverted arena has to be drawn again, so a paint must be waiting.
    EXPECT_TRUE(View()->PaintPending());
}

TEST_F(ShellTest, GravitySurvivesSaveAndReopen)
{
    Start();
    Click(CM_GRAVITY);
    EXPECT_TRUE(Doc()->IsDirty());
    windows.QueueFile(ArenaPath("g.qva"));
    app->RouteCommand(CM_FILESAVE); // no path yet: Save As
    EXPECT_FALSE(Doc()->IsDirty());
    // A new arena has gravity on. The button must come up to date with it first, so that finding
    // it up after the reopening shows the file's value and not one left over.
    app->GetDocManager()->CmFileNew();
    EXPECT_EQ(Button(CM_GRAVITY)->GetButtonState(), TButtonGadget::Down);
    windows.QueueFile(ArenaPath("g.qva"));
    app->RouteCommand(CM_FILEOPEN);
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 0);
    EXPECT_EQ(Button(CM_GRAVITY)->GetButtonState(), TButtonGadget::Up);
    // Open offers challenge files beside arenas.
    EXPECT_EQ(windows.fileDialogs.back().description, "Quorvin Arena or Challenge (*.qva *.qvc)");
    EXPECT_EQ(windows.fileDialogs.back().filter, "*.qva;*.qvc");
}

TEST_F(ShellTest, LongNotesSurviveAndNotesStopAtNul)
{
    Start();
    // With its closing NUL this text takes 2,048 bytes of the buffer.
    std::string notes(2047, 'n');
    std::strcpy(Doc()->Notes(), notes.c_str());
    windows.QueueFile(ArenaPath("n.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    Click(CM_GRAVITY);
    app->RouteCommand(CM_FILEREVERT);
    EXPECT_EQ(std::string(Doc()->Notes()), notes);

    std::string bytes = ReadFile(ArenaPath("n.qva"));
    // The notes stand last in the file, so its final 2,047 bytes are exchanged for five with a NUL
    // in the middle. The length is passed along because a plain literal would end at that NUL.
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
    Click(CM_GRAVITY);

    // The folder does not exist, so the file cannot be created.
    windows.QueueFile(ArenaPath("missing/folder/x.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    EXPECT_TRUE(Doc()->IsDirty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("could not be saved"), std::string::npos);
    // A failed Save As must not move the document to the new name: the path stays on the file that
    // was written, and a later save or revert still goes there.
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("keep.qva"));
    EXPECT_EQ(ReadFile(ArenaPath("keep.qva")), before);
}

TEST_F(ShellTest, AFileThatCannotBeOpenedIsNamedWithItsReasonInOneBox)
{
    // A folder whose name ends like an arena's, so that the name alone gives no hint of the
    // trouble.
    std::filesystem::create_directory(ArenaPath("folder.qva"));
    const struct
    {
        const char* name;
        const char* bytes; ///< null: no such file
        const char* where; ///< after the path: the line, where the reason does not name it
        const char* why;
    } cases[] = {
        {"nothere.qva", nullptr, "", "There is no such file."},
        {"folder.qva", nullptr, "", "It is a folder, not a file."},
        {"empty.qva", "", "", "The file is empty: it holds no arena."},
        {"text.qva", "\r\n  notes only\r\n", ", line 2:", "not an arena file"},
        {"type.qva", "19970705\r\n3 3\r\n\r\n 99 0 0", "",
         "tile type 99 at column 0, row 0 in line 4"},
        {"width.qva", "19970705\r\n0 9\r\n", "", "the width 0 in line 2"},
        {"word.qva", "19970705\r\n3 3\r\n\r\n 2 0 0\r\n 2 x 0", "",
         "text where a whole number belongs"},
        {"short.qva", "19970705\r\n3 3\r\n\r\n 2 0 0\r\n\r\n", "", "ends early in line 6"},
    };
    Start();
    for (const auto& c : cases)
    {
        // Null and an empty string are different cases: null writes no file at all, while ""
        // leaves a file of no bytes.
        if (c.bytes)
            std::ofstream(ArenaPath(c.name), std::ios::binary) << c.bytes;
        boxes.boxes.clear();
        app->OpenArenaFile(ArenaPath(c.name));
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name << ": the reason and the refusal in one box";
        const std::string& text = boxes.boxes[0].text;
        std::string head = "Unable to open document.\n\n" + ArenaPath(c.name) + c.where + "\n";
        EXPECT_EQ(text.substr(0, head.size()), head) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        // A line is named once.
        const std::size_t line = text.find("line ");
        EXPECT_TRUE(line == std::string::npos || text.find("line ", line + 1) == std::string::npos)
            << text;
        // The mask 0xF0 picks the icon out of the flags and leaves out the kind of buttons.
        EXPECT_EQ(boxes.boxes[0].flags & 0xF0, unsigned(MB_ICONEXCLAMATION));
        EXPECT_EQ(Doc()->GetDocPath(), nullptr) << "the new arena stays open";
    }
}

TEST_F(ShellTest, RevertToAFileDamagedSinceSaysWhyAndKeepsTheArena)
{
    Start();
    windows.QueueFile(ArenaPath("later.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    Click(CM_GRAVITY);
    // The file is replaced while its arena is open. The new text promises a 3 by 3 arena but
    // breaks off inside the first tile record.
    std::ofstream(ArenaPath("later.qva"), std::ios::binary) << "19970705\r\n3 3\r\n\r\n 16";
    app->RouteCommand(CM_FILEREVERT);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind(
                  "Unable to open document.\n\n" + ArenaPath("later.qva") + "\n", 0),
              0u)
        << boxes.boxes[0].text;
    // Gravity off is the change that was never saved. Finding it still off shows that the failed
    // revert put nothing of the file into the open arena.
    EXPECT_EQ(Doc()->TheArenaManager()->GravityOn(), 0) << "the arena as it was";
}

TEST_F(ShellTest, ARefusedFileLeavesTheOpenArenaInPlace)
{
    Start();
    // Both pointers are kept to show that the same document and arena objects are there
    // afterwards, not new ones with equal contents.
    TGameDocument* before = Doc();
    ArenaManager* arena = before->TheArenaManager();
    Click(CM_GRAVITY); // gravity off: an edit the refused file must not undo
    ASSERT_EQ(arena->GravityOn(), 0);
    std::ofstream(ArenaPath("bad.qva"), std::ios::binary) << "19970705\r\n3 3\r\n\r\n 99 0 0";
    boxes.QueueReply(IDNO); // discard the changes when asked
    app->OpenArenaFile(ArenaPath("bad.qva"));
    EXPECT_EQ(Doc(), before) << "the arena that was open stays open";
    EXPECT_EQ(Doc()->TheArenaManager(), arena);
    EXPECT_EQ(boxes.boxes.back().text.rfind("Unable to open document.", 0), 0u);
    EXPECT_EQ(Button(CM_GRAVITY)->GetButtonState(), TButtonGadget::Up)
        << "gravity button follows it";
    // The statistics must still belong to the arena that stayed open, not to the refused one.
    EXPECT_EQ(app->Statistics()->GetStats(), arena->GetStats());
}

TEST_F(ShellTest, EveryTileButtonSelectsItsTypeAndNamesIt)
{
    // The types are the numbers that begin a tile record in an arena file, so a changed number
    // here would mean that saved arenas are read differently.
    const struct
    {
        unsigned id;
        int type;
        const char* name;
    } theCases[] = {
        {CM_TILE_EMPTY, 2, "Empty Tile"},
        {CM_TILE_BLOCK, 3, "Solid Block Tile"},
        {CM_TILE_ELBOW, 4, "Elbow Trough Tile"},
        {CM_TILE_TEE, 9, "Tee Trough Tile"},
        {CM_TILE_CROSS, 10, "Cross Trough Tile"},
        {CM_TILE_STRAIGHT, 5, "Straight Trough Tile"},
        {CM_TILE_START, 6, "Start Tile"},
        {CM_TILE_FINISH, 7, "Finish Tile"},
        {CM_TILE_GRAVITY, 8, "Gravity Tile"},
        {CM_TILE_BUMPER, 11, "Bumper Tile"},
        {CM_TILE_DOUBLE_ELBOW, 13, "Double Elbow Trough Tile"},
        {CM_TILE_WORMHOLE, 12, "Worm Hole Tile"},
        {CM_TILE_RAMP_UP, 14, "Ramp-Up Trough Tile"},
        {CM_TILE_RAMP_DOWN, 15, "Ramp-Down Trough Tile"},
    };
    Start();
    for (const auto& c : theCases)
    {
        Click(c.id);
        EXPECT_EQ(Doc()->TheArenaManager()->CurrentTileType(), c.type) << c.id;
        EXPECT_EQ(app->MessageBar()->GetText(), std::string("Selected Tile:     ") + c.name);
        // A hint covers the bar's text without replacing it: Shown() gives what is visible,
        // GetText() the text that was set.
        Frame().ShowHint(c.id);
        EXPECT_EQ(app->MessageBar()->Shown(), c.name) << "its hint";
        Frame().ClearHint();
        // The whole range of tile buttons is gone through, so a button left down from the choice
        // before would be found.
        for (unsigned other = CM_TILE_FIRST; other <= CM_TILE_LAST; ++other)
            EXPECT_EQ(Button(other)->GetButtonState() == TButtonGadget::Down, other == c.id);
    }
    // One below the first id is no tile button. The view beeps and says so on the bar, and the
    // last good choice, type 15, stays selected.
    View()->CmTileButton(CM_TILE_FIRST - 1);
    EXPECT_EQ(boxes.beeps.size(), 1u);
    EXPECT_EQ(app->MessageBar()->GetText(),
              "Selected Tile:     Invalid Tile Button ID in TGameView::CmTileButton()");
    EXPECT_EQ(Doc()->TheArenaManager()->CurrentTileType(), 15);
}

TEST_F(ShellTest, HintsShowOnTheMessageBarAndGoAgain)
{
    Start();
    app->MessageBar()->SetText("Selected Tile:     Empty Tile");
    Frame().ShowHint(CM_PLAY);
    EXPECT_EQ(app->MessageBar()->Shown(), "Roll The Ball");
    Frame().ShowHint(CM_FILESAVEAS);
    EXPECT_EQ(app->MessageBar()->Shown(), "Saves this arena with a new name");
    // The second hint followed the first with no clearing between them, yet one ClearHint goes
    // back to the text that was set and not to the first hint.
    Frame().ClearHint();
    EXPECT_EQ(app->MessageBar()->Shown(), "Selected Tile:     Empty Tile");
}

TEST_F(ShellTest, ViewRunsItsTimerAndOutOfTimersIsReported)
{
    Start();
    ASSERT_EQ(windows.timers.size(), 1u);
    EXPECT_EQ(windows.timers[0].window, View());
    EXPECT_EQ(windows.timers[0].id, 1u);
    EXPECT_EQ(windows.timers[0].ms, 55u);
    // Closing the view must give its timer back, or it would go on ticking for a window that is
    // gone.
    app->GetDocManager()->CloseAll();
    EXPECT_TRUE(windows.timers.empty());

    // With no timer to be had the view still opens, and the failure is reported in one box.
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
    // The reference gets the size of the view, so that both arenas work with the same measures and
    // their balls can be compared.
    reference.SetArenaPixelSize(View()->GetClientRect().Size());
    TBitmap surface(View()->GetClientRect().Size());
    TDC dc(surface);
    // Timer() is called twice after the start; one single step in the window must bring its ball
    // to the same tile and the same offset.
    reference.Start();
    reference.Timer(dc);
    reference.Timer(dc);

    ArenaManager* m = Doc()->TheArenaManager();
    // A step while halted does not set the arena rolling. The one after Play moves the ball and
    // then halts it.
    View()->CmSingleStep(); // while halted
    EXPECT_FALSE(m->IsRunning());
    app->RouteCommand(CM_PLAY);
    EXPECT_TRUE(m->IsRunning());
    View()->CmSingleStep(); // while rolling
    EXPECT_FALSE(m->IsRunning());
    EXPECT_EQ(m->GetBall()->Tile(), reference.GetBall()->Tile());
    EXPECT_EQ(m->GetBall()->Offset().x, reference.GetBall()->Offset().x);
    EXPECT_EQ(m->GetBall()->Offset().y, reference.GetBall()->Offset().y);
    // No timer is fired in this test, so the picture has to reach the window without waiting for a
    // tick.
    EXPECT_GT(windows.WindowOf(*View())->surfaceShows, 0);
}

TEST_F(ShellTest, TimerTicksRollTheBallWhenStarted)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    Start();
    ArenaManager* m = Doc()->TheArenaManager();
    auto before = m->GetBall()->Offset();
    // The count before the idle ticks is kept, because opening the window may already have shown
    // its surface.
    const int shows = windows.WindowOf(*View())->surfaceShows;
    for (int i = 0; i < 10; ++i)
        windows.FireTimers();
    EXPECT_EQ(m->GetBall()->Offset().x, before.x);
    EXPECT_EQ(windows.WindowOf(*View())->surfaceShows, shows)
        << "an idle window's ticks present nothing";
    app->RouteCommand(CM_PLAY);
    for (int i = 0; i < 5; ++i)
        windows.FireTimers();
    EXPECT_TRUE(m->GetBall()->Offset().x != before.x || m->GetBall()->Offset().y != before.y);
    app->RouteCommand(CM_STOP);
    EXPECT_FALSE(m->IsRunning());
    // UpdateWindow carries out a waiting paint at once, so none may be left after it.
    View()->UpdateWindow();
    EXPECT_FALSE(View()->PaintPending());
}

namespace
{
/// The 4 × 4 arena of the runner's tests where the ball drops to the floor and stays there,
/// with `finish` as the tile record of the right wall's second cell (a finish tile there
/// stays out of the ball's way).
std::string RestingArena(const char* finish)
{
    std::string cells[16];
    for (std::string& c : cells)
        c = " 3 0 0";
    // Cells are written column by column, so an index is column * 4 + row. Index 5 is (1, 1), the
    // start tile; 6, 9 and 10 are the other inner cells (1, 2), (2, 1) and (2, 2); 13 is (3, 1) in
    // the right wall. The rest stay blocks and close the arena.
    cells[5] = " 6 1 0 370";
    for (int i : {6, 9, 10})
        cells[i] = " 2 0 0";
    cells[13] = finish;
    std::string text = "19970705\r\n4 4\r\n";
    for (const std::string& c : cells)
        text += "\r\n" + c;
    return text + "\r\n1";
}
} // namespace

TEST_F(ShellTest, ARunThatCannotEndSaysSoAndOffersReset)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    const std::string noFinish =
        "This arena has no finish tile: the ball rolls until you stop it. Press Ctrl+R to reset.";
    const std::string atRest = "The ball has come to rest. Press Ctrl+R to reset.";
    const struct
    {
        const char* finish;
        const char* firstNote; ///< as the run starts
    } cases[] = {{" 3 0 0", noFinish.c_str()}, {" 7 0 0", ""}};
    Start();
    for (const auto& c : cases)
    {
        // The same file is written anew for each case and opened again, so each run begins with a
        // fresh ball.
        std::ofstream(ArenaPath("rest.qva"), std::ios::binary) << RestingArena(c.finish);
        app->OpenArenaFile(ArenaPath("rest.qva"));
        // Choosing a tile puts a known text on the bar, which the reset at the end must bring
        // back.
        Click(CM_TILE_BLOCK);
        const std::string chosen = app->MessageBar()->GetText();
        app->RouteCommand(CM_PLAY);
        windows.FireTimers();
        // An empty note means that starting the run leaves the bar alone, so the text of the
        // chosen tile is expected there.
        EXPECT_EQ(app->MessageBar()->GetText(), *c.firstNote ? c.firstNote : chosen) << c.finish;
        // The ball drops to the floor and keeps rocking there by a fraction of a unit.
        int ticks = 1;
        // The limit turns a message that never comes into a failed comparison and not an endless
        // loop. Counting starts at 1 because one tick was fired above.
        while (app->MessageBar()->GetText() != atRest && ticks < 400)
        {
            windows.FireTimers();
            ++ticks;
        }
        EXPECT_EQ(app->MessageBar()->GetText(), atRest) << c.finish;
        EXPECT_GT(ticks, 100) << "not before it rests";
        EXPECT_TRUE(Doc()->TheArenaManager()->IsRunning()) << "the run itself goes on";
        app->RouteCommand(CM_RESET);
        EXPECT_EQ(app->MessageBar()->GetText(), chosen) << "the bar shows again what it showed";
    }
}

TEST_F(ShellTest, ARunThatEndsAtTheFinishLeavesTheMessageBarAlone)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    Start();
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva");
    app->RouteCommand(CM_FAST_FORWARD);
    // The loop stops when the run ends or after 400 ticks, and the check after it tells the two
    // apart.
    for (int i = 0; i < 400 && Doc()->TheArenaManager()->IsRunning(); ++i)
        windows.FireTimers();
    ASSERT_FALSE(Doc()->TheArenaManager()->IsRunning());
    // No tile is chosen in this test, so an empty bar shows that the run left no text there.
    EXPECT_EQ(app->MessageBar()->GetText(), "");
}

TEST_F(ShellTest, TheTitleShowsUnsavedChanges)
{
    Start();
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - Document");
    Click(CM_GRAVITY);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - Document *");
    windows.QueueFile(ArenaPath("titled.qva"));
    app->RouteCommand(CM_FILESAVE); // no file yet: Save As
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - titled.qva");

    // A click in the arena, a save, notes, a revert.
    View()->CmTileButton(CM_TILE_ELBOW);
    TPoint corner = Doc()->TheArenaManager()->CalculateTilePixelPoint(3, 3);
    // The button only goes down here. The tile is placed by the press itself, so the star shows
    // before the button is released.
    View()->EvLButtonDown(0, corner);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - titled.qva *");
    // The document has a path by now, so this save asks for no name and none is queued.
    app->RouteCommand(CM_FILESAVE);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - titled.qva");
    // This plays the user in the notes box: it enters a text and presses OK. It is taken away
    // after use so that it answers no other box.
    windows.onModal = [](TDialog& d)
    {
        d.HandleControlText(IDC_NOTES_TEXT, "changed");
        d.HandleClicked(IDOK);
    };
    Click(CM_NOTES);
    windows.onModal = nullptr;
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - titled.qva *");
    app->RouteCommand(CM_FILEREVERT);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - titled.qva");

    // A save that fails keeps the mark.
    Click(CM_GRAVITY);
    windows.QueueFile(ArenaPath("no/such/folder.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - titled.qva *");
}

TEST_F(ShellTest, TrailsInFastForwardAreOneLine)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    // What one fast-forward tick from the start leaves on the view, beside the picture of
    // the arena with the ball where the tick ends.
    auto tickFromTheStart = [&](bool trails)
    {
        // Opening the file again puts the ball back at its start, so the two pictures are taken
        // after the same tick and differ by the trail alone.
        app->OpenArenaFile(QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva");
        // The command is a switch, so it is clicked only when the state is not yet the wanted one.
        if (Doc()->TrailsOn() != trails)
            Click(CM_TRAILS);
        // The whole view is painted first, which clears away what an earlier call left on the
        // surface.
        View()->Invalidate(true);
        View()->UpdateWindow();
        app->RouteCommand(CM_FAST_FORWARD);
        windows.FireTimers();
        app->RouteCommand(CM_STOP);
        return View()->Surface();
    };
    Start();
    const TBitmap plain = tickFromTheStart(false);
    const TBitmap trail = tickFromTheStart(true);
    ASSERT_EQ(plain.Width(), trail.Width());
    // The trail is where the pictures differ: it reaches across the 45 updates of the tick,
    // far more than the ball's own width (the arena alone would leave one ball, at the start).
    int left = plain.Width(), right = -1;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x)
            if (plain.Pixel(x, y) != trail.Pixel(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int ball = Doc()->TheArenaManager()->CalculateBallPixelDimensions().x;
    // The ends begin crossed over, left at the width and right at -1. If no pixel differs they
    // stay so, and the test stops here before the loop over the columns.
    ASSERT_GT(right, left);
    EXPECT_GT(right - left, 3 * ball);
    // Along it, no gap: every column between its ends holds some of it.
    for (int x = left; x <= right; ++x)
    {
        // One differing pixel is enough for a column, so the search down it ends at the first.
        bool some = false;
        for (int y = 0; y < plain.Height() && !some; ++y)
            some = plain.Pixel(x, y) != trail.Pixel(x, y);
        EXPECT_TRUE(some) << "a gap in the trail at column " << x;
    }
}

// A file that cannot be opened leaves the open arena as it was: its changes, their mark in
// the title, and the question before quitting.
TEST_F(ShellTest, AFailedOpenKeepsTheChangesAndTheirMark)
{
    Start();
    Click(CM_GRAVITY);
    ASSERT_TRUE(Doc()->IsDirty());
    TGameDocument* before = Doc();
    const std::string damaged = ArenaPath("damaged.qva");
    std::ofstream(damaged, std::ios::binary) << "19970705\r\n13 9\r\n\r\n 99 0 0\r\n";
    // The answers are queued for a question that must not come. Whichever one is waiting, the
    // document and its mark stay, and a second box would raise the count to two.
    for (int answer : {IDYES, IDNO, IDCANCEL})
    {
        boxes.boxes.clear();
        boxes.QueueReply(answer);
        app->OpenArenaFile(damaged);
        ASSERT_EQ(boxes.boxes.size(), 1u) << "only the refusal, no question about the changes";
        EXPECT_EQ(boxes.boxes[0].text.rfind(TDocManager::kUnableToOpenText, 0), 0u);
        EXPECT_EQ(Doc(), before);
        EXPECT_TRUE(Doc()->IsDirty());
        EXPECT_EQ(Frame().GetCaption(), "Quorvin - Document *");
    }
    boxes.boxes.clear();
    boxes.QueueReply(IDCANCEL);
    // The queued Cancel answers the question about saving, so CanClose refuses. This shows that
    // the failed openings did not clear the changed flag on the way.
    EXPECT_FALSE(app->CanClose()) << "quitting still asks";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, TDocManager::kSaveChangesText);
}
