/*
 * Runs the application through clicks, commands, dropped files and menus, and checks what the
 * player would see and what ends up in the settings. Stored settings are laid down before Start(),
 * which brings the application up; a file name or a message box reply is queued before the action
 * that opens the dialog, because it is answered inside that call. Tests of what lasts between runs
 * destroy `app` and start it again, while the settings and the record kept in `windows` carry on.
 * Documents and managers taken from an earlier `app` must not be used after that. The test of
 * short names needs no running application at all.
 */
#include "ShellFixture.h"

#include "arena/Arena.h"
#include "tiles/Tile.h"

#include "platform/Resources.h"
#include "shell/CommandTable.h"

TEST_F(ShellTest, FirstRunWithoutSettingsUsesTheDefaults)
{
    // The expected frame follows from this size in whole numbers: 80 % of 1280 is 1024, 80 % of
    // 1024 is 819.2 and is cut to 819, and half of the remaining 205 is cut to 102. The size is
    // set before Start() because the frame is placed during start-up.
    windows.screen = TSize(1280, 1024);
    Start();
    // 80 % of the screen, 10 pixels from the left, centred vertically.
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(10, 102), TSize(1024, 819)));
    EXPECT_TRUE(app->SoundIsOn());
    EXPECT_FALSE(app->TrailsAreOn());
    // No switch has been clicked yet, so these values show that the defaults can be read from the
    // settings straight after the first start.
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "1");
    EXPECT_EQ(Setting("ButtonSettings", "TrailsOn"), "0");
    EXPECT_EQ(Button(CM_SOUND)->GetButtonState(), TButtonGadget::Down);
    EXPECT_EQ(Button(CM_TRAILS)->GetButtonState(), TButtonGadget::Up);
    // Only the empty tile is pressed, the message bar is empty, the arena is new.
    for (unsigned id = CM_TILE_FIRST; id <= CM_TILE_LAST; ++id)
        EXPECT_EQ(Button(id)->GetButtonState(),
                  id == CM_TILE_EMPTY ? TButtonGadget::Down : TButtonGadget::Up)
            << id;
    EXPECT_EQ(app->MessageBar()->Shown(), "");
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - Document");
    EXPECT_TRUE(boxes.boxes.empty());
}

// Each bar is turned into a list of button ids, with -1 standing for a gadget that is not a
// button, so that one comparison checks the order, the separators and that no button is missing or
// extra.
TEST_F(ShellTest, BarsHoldTheirButtonsInOrder)
{
    Start();
    std::vector<std::vector<int>> bars;
    for (auto& d : Frame().Decorations())
    {
        // The list is opened before the gadgets are walked, so a bar without gadgets still counts
        // as a bar. The check of the third bar below relies on this.
        bars.emplace_back();
        for (auto& g : d->Gadgets())
            bars.back().push_back(dynamic_cast<TButtonGadget*>(g.get()) ? g->GetId() : -1);
    }
    // This has to stop the test on failure, since the lines below index the list up to bars[2].
    ASSERT_EQ(bars.size(), 3u);
    const int gap = -1; // a separator
    EXPECT_EQ(bars[0], (std::vector<int>{CM_FILENEW,
                                         CM_FILEOPEN,
                                         CM_FILESAVE,
                                         gap,
                                         CM_UNDO,
                                         CM_REDO,
                                         gap,
                                         CM_RESET,
                                         CM_SLOW_QUARTER,
                                         CM_SLOW_HALF,
                                         CM_PLAY,
                                         CM_FAST_FORWARD,
                                         CM_STOP,
                                         CM_STEP_BACK,
                                         CM_SINGLE_STEP,
                                         gap,
                                         CM_HELPCONTENTS,
                                         gap,
                                         CM_STATISTICS,
                                         gap,
                                         CM_TIPS,
                                         gap,
                                         CM_NOTES,
                                         gap,
                                         CM_GRAVITY,
                                         gap,
                                         CM_SOUND,
                                         gap,
                                         CM_TRAILS}));
    EXPECT_EQ(bars[1],
              (std::vector<int>{CM_TILE_EMPTY, CM_TILE_START, CM_TILE_FINISH, CM_TILE_BLOCK,
                                CM_TILE_BUMPER, CM_TILE_ELBOW, CM_TILE_DOUBLE_ELBOW,
                                CM_TILE_RAMP_UP, CM_TILE_RAMP_DOWN, CM_TILE_TEE, CM_TILE_CROSS,
                                CM_TILE_STRAIGHT, CM_TILE_GRAVITY, CM_TILE_WORMHOLE}));
    EXPECT_TRUE(bars[2].empty());
    EXPECT_EQ(Frame().MessageBar(), app->MessageBar());
}

TEST_F(ShellTest, StoredPlacementAndSwitchesAreRead)
{
    // The settings are written before Start() because they are read during start-up. Yoffset is
    // left out on purpose of the comparison below: it takes its default, which is worked out from
    // the default height of 819 and not from the stored 500. The top is therefore (1024 - 819) / 2
    // = 102, where centring the stored height would give 262.
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Width", "700");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Height", "500x");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Xoffset", "abc");
    TProfile("ButtonSettings", "quorvin.ini").WriteString("TrailsOn", "1");
    TProfile("ButtonSettings", "quorvin.ini").WriteString("SoundOn", "0");
    Start();
    // Leading digits count; text without digits reads as 0; absent keys take defaults.
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(0, (1024 - 819) / 2), TSize(700, 500)));
    EXPECT_TRUE(app->TrailsAreOn());
    EXPECT_FALSE(app->SoundIsOn());
    EXPECT_EQ(app->Sound()->Enabled(), 0);
    EXPECT_EQ(Button(CM_TRAILS)->GetButtonState(), TButtonGadget::Down);
    EXPECT_EQ(Button(CM_SOUND)->GetButtonState(), TButtonGadget::Up);
}

// Opening a new arena closes the old view, and that is what writes the first placement. The second
// half closes the window while it is maximised and expects the values of the first save, so that
// the next start does not take the full screen for the normal size.
TEST_F(ShellTest, PlacementIsSavedWhenTheViewClosesButNotWhileMaximised)
{
    Start();
    windows.UserPlaces(Frame(), TRect(TPoint(40, 50), TSize(900, 700)));
    app->GetDocManager()->CmFileNew();
    EXPECT_EQ(Setting("ScreenPosition", "Width"), "900");
    EXPECT_EQ(Setting("ScreenPosition", "Height"), "700");
    EXPECT_EQ(Setting("ScreenPosition", "Xoffset"), "40");
    EXPECT_EQ(Setting("ScreenPosition", "Yoffset"), "50");

    // The zoom comes before the new rectangle, as the frame must already count as maximised when
    // it gets the size of the whole screen.
    windows.UserZooms(Frame(), true);
    windows.UserPlaces(Frame(), TRect(TPoint(0, 0), TSize(1280, 1024)));
    app->CloseMainWindow();
    EXPECT_EQ(windows.quitCode, 0);
    EXPECT_EQ(Setting("ScreenPosition", "Width"), "900");
    EXPECT_EQ(Setting("ScreenPosition", "Xoffset"), "40");
}

TEST_F(ShellTest, SoundButtonTwiceLeavesSoundOn)
{
    Start();
    Click(CM_SOUND);
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "0");
    EXPECT_EQ(app->Sound()->Enabled(), 0);
    EXPECT_EQ(Button(CM_SOUND)->GetButtonState(), TButtonGadget::Up);
    // With sound off, Play reports 0.
    EXPECT_EQ(app->Sound()->Play("Bell.wav", 0, 0), 0);
    Click(CM_SOUND);
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "1");
    EXPECT_EQ(app->Sound()->Enabled(), 1);
    EXPECT_EQ(Button(CM_SOUND)->GetButtonState(), TButtonGadget::Down);
    // The calls are counted just before playing and compared as a difference, so sounds recorded
    // earlier in the test do not matter.
    std::size_t before = mixer.CallsNamed("Play").size();
    app->Sound()->Play("Bell.wav", 0, 0);
    EXPECT_EQ(mixer.CallsNamed("Play").size(), before + 1);

    Click(CM_TRAILS);
    EXPECT_EQ(Setting("ButtonSettings", "TrailsOn"), "1");
    // The switch must reach the document that is already open, not just the settings.
    EXPECT_TRUE(Doc()->TrailsOn());
}

TEST_F(ShellTest, TwoDroppedFilesAreRefused)
{
    Start();
    // The pointer is kept to show that the refused drop leaves the very same document open, not a
    // fresh one that looks alike.
    TGameDocument* doc = Doc();
    TDropInfo drop{{ArenaPath("a.qva"), ArenaPath("b.qva")}};
    Frame().HandleDropFiles(drop);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Can only drop 1 file in SDI mode");
    EXPECT_EQ(boxes.boxes[0].caption, "Drag/Drop Error");
    EXPECT_EQ(Doc(), doc);
}

TEST_F(ShellTest, DroppedFileOnAChangedArenaAsksFirst)
{
    Start();
    // Saving under this name puts a real arena file on disk for the later drop. The new arena
    // opened after it makes sure that the dropped file is not already the current document.
    windows.QueueFile(ArenaPath("dropped.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    ASSERT_TRUE(std::filesystem::exists(ArenaPath("dropped.qva")));
    app->GetDocManager()->CmFileNew();
    Click(CM_GRAVITY); // a change
    TGameDocument* changed = Doc();
    ASSERT_TRUE(changed->IsDirty());

    TDropInfo drop{{ArenaPath("dropped.qva")}};
    // Cancel must stop the drop entirely: the same document object stays open and is still marked
    // changed. The second drop of the same file answers No, which gives up the change and opens
    // the file.
    boxes.QueueReply(IDCANCEL);
    Frame().HandleDropFiles(drop);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "The document has been changed.\n\nDo you want to save the changes?");
    // The mask keeps the bits that choose the buttons, so the check does not depend on the icon or
    // other flags of the box.
    EXPECT_EQ(boxes.boxes[0].flags & MB_BUTTONMASK, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(Doc(), changed);
    EXPECT_TRUE(Doc()->IsDirty());

    boxes.QueueReply(IDNO);
    Frame().HandleDropFiles(drop);
    // The path is null for a document without a file, and building a std::string from null is
    // undefined, so the test must stop here in that case.
    ASSERT_NE(Doc()->GetDocPath(), nullptr);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("dropped.qva"));
    EXPECT_FALSE(Doc()->IsDirty());
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - dropped.qva");

    // A file of another kind is ignored.
    TDropInfo other{{ArenaPath("notes.txt")}};
    Frame().HandleDropFiles(other);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("dropped.qva"));
}

TEST_F(ShellTest, SaveIsGreyedUntilTheArenaChanges)
{
    Start();
    // The button shows its state as of the last update, so the states are refreshed before it is
    // looked at, here and again after the change. IsCommandEnabled is asked directly.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Button(CM_FILESAVE)->IsEnabled());
    EXPECT_FALSE(app->IsCommandEnabled(CM_FILESAVE));
    EXPECT_FALSE(app->IsCommandEnabled(CM_FILEREVERT));
    EXPECT_TRUE(app->IsCommandEnabled(CM_FILESAVEAS));
    EXPECT_TRUE(app->IsCommandEnabled(CM_PLAY));
    Click(CM_GRAVITY);
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Button(CM_FILESAVE)->IsEnabled());

    // With no view the view's commands are greyed.
    app->GetDocManager()->CloseAll();
    EXPECT_FALSE(app->IsCommandEnabled(CM_PLAY));
    EXPECT_FALSE(app->IsCommandEnabled(CM_TILE_EMPTY));
    // New must stay available without a view, as it is a way back to having an arena.
    EXPECT_TRUE(app->IsCommandEnabled(CM_FILENEW));
}

TEST_F(ShellTest, HelpOpensTheHelpFileBesideTheExecutable)
{
    Start();
    app->RouteCommand(CM_HELPCONTENTS);
    ASSERT_EQ(windows.helpShown.size(), 1u);
    // The folder and the file name are joined with nothing between them, so ExeDirectory() has to
    // end with a separator itself.
    EXPECT_EQ(windows.helpShown[0], QVFuncs::ExeDirectory() + "quorvin.html");
}

TEST_F(ShellTest, ExitWithAChangedArenaAsks)
{
    Start();
    Click(CM_GRAVITY);
    // Cancel keeps the application running: quitCode stays at -1 and the document remains. No then
    // lets the same command through, which closes the document, takes its name off the caption and
    // sets quitCode to 0.
    boxes.QueueReply(IDCANCEL);
    app->RouteCommand(CM_EXIT);
    EXPECT_EQ(windows.quitCode, -1);
    EXPECT_NE(Doc(), nullptr);
    boxes.QueueReply(IDNO);
    app->RouteCommand(CM_EXIT);
    EXPECT_EQ(windows.quitCode, 0);
    EXPECT_EQ(app->GetDocManager()->GetCurrentDoc(), nullptr);
    EXPECT_EQ(Frame().GetCaption(), "Quorvin");
}

TEST_F(ShellTest, ArenaOnTheCommandLineIsOpenedAndRemembered)
{
    {
        Start();
        // The name is given without an extension, and the file is expected as start.qva, so this
        // also checks that saving adds it.
        windows.QueueFile(ArenaPath("start"));
        app->RouteCommand(CM_FILESAVEAS);
        app.reset();
    }
    ASSERT_TRUE(std::filesystem::exists(ArenaPath("start.qva")));
    // The application is built by hand here because the start-up file has to be set after
    // construction and before InitInstance().
    app = std::make_unique<QuorvinApp>();
    app->SetStartupFile(ArenaPath("start.qva"));
    app->InitInstance();
    ASSERT_NE(Doc()->GetDocPath(), nullptr);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("start.qva"));
    EXPECT_EQ(Setting("RecentFiles", "File1"), ArenaPath("start.qva"));
    auto popups = Frame().CurrentMenu().Popups();
    ASSERT_EQ(popups.size(), 6u); // File, Edit, Arena, Challenge, Options, Help
    EXPECT_EQ(popups[1].title, "&Edit");
    EXPECT_EQ(popups[2].title, "&Arena");
    bool listed = false;
    for (auto& item : popups[0].items)
        listed = listed || (item.text == "&1 start.qva" && item.id == CM_RECENT_FIRST);
    EXPECT_TRUE(listed);
    // A new arena replaces start.qva first; otherwise the path check after the recent command
    // would hold even if the command did nothing.
    app->GetDocManager()->CmFileNew();
    app->RouteCommand(CM_RECENT_FIRST);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("start.qva"));
}

// Comparing each answer with the scope of the row checks both directions: a command must be
// answered in the place its scope names and must not be answered in the other three. A command
// added to the table is covered without touching this test.
TEST_F(ShellTest, EveryCommandOfTheTableIsAnsweredWhereItsScopeSays)
{
    Start();
    for (const Command& c : CommandTable::All())
    {
        EXPECT_EQ(View()->Answers(c.id), c.scope == CommandScope::Arena) << c.id;
        EXPECT_EQ(Frame().Answers(c.id), c.scope == CommandScope::Frame) << c.id;
        EXPECT_EQ(app->Answers(c.id), c.scope == CommandScope::Application) << c.id;
        EXPECT_EQ(app->GetDocManager()->Answers(c.id), c.scope == CommandScope::Documents) << c.id;
        EXPECT_EQ(Resources::String(c.id), c.statusText) << c.id;
        // A command without a shortcut holds a null pointer, which is compared as an empty text.
        EXPECT_EQ(Resources::Accelerator(c.id), c.shortcut ? c.shortcut : "") << c.id;
    }
    // Without an arena its commands are greyed; the others stay offered.
    app->GetDocManager()->CloseAll();
    for (const Command& c : CommandTable::All())
    {
        // Rows with the scope Frame or Documents are passed over, so this loop makes no claim
        // about them.
        if (c.scope == CommandScope::Arena || c.scope == CommandScope::Application)
        {
            EXPECT_EQ(app->IsCommandEnabled(c.id), c.scope == CommandScope::Application) << c.id;
        }
    }
}

TEST_F(ShellTest, AStartUpFileThatCannotBeOpenedIsReportedBeforeTheTipComes)
{
    // Starts as true so that the check below fails if the box is not shown at all. The handler
    // reads `app` when the box appears, in the middle of InitInstance(), and a tip dialog that
    // does not exist yet counts as not visible.
    bool tipShownWithTheBox = true;
    boxes.onShow = [&](const RecordingMessageBox::Box&)
    { tipShownWithTheBox = app->TipDialog() && app->TipDialog()->IsWindowVisible(); };
    app = std::make_unique<QuorvinApp>();
    app->SetStartupFile(ArenaPath("missing.qva"));
    app->InitInstance();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Unable to open document.\n\n" + ArenaPath("missing.qva") +
                                       "\nThere is no such file.");
    EXPECT_FALSE(tipShownWithTheBox);
    ASSERT_NE(app->TipDialog(), nullptr);
    EXPECT_TRUE(app->TipDialog()->IsWindowVisible()) << "the tip follows, tips being on";
}

TEST_F(ShellTest, StatisticsOpenBesideTheMainWindowWithinTheScreen)
{
    // The dialog goes 8 pixels beside the frame. In the first case the frame ends at 10 + 900 =
    // 910, so the dialog starts at 918 and ends at 1168, inside 1280. In the second it would end
    // at 1528 on the right, so it goes left to 142. In the last two neither side fits: x becomes
    // 1280 - 250 = 1030, and a top of 900 is pulled up to 1024 - 394 = 630.
    const int w = 250, h = 394; // the dialog's template on the headless window system
    const struct
    {
        TRect frame;
        TPoint at;
    } cases[] = {
        // Room on the right: there, level with the frame's top.
        {TRect(TPoint(10, 100), TSize(900, 700)), TPoint(918, 100)},
        // Room only on the left.
        {TRect(TPoint(400, 50), TSize(870, 700)), TPoint(400 - 8 - w, 50)},
        // No room beside it: at the right edge of the screen; low frames pull it up.
        {TRect(TPoint(0, 0), TSize(1280, 1024)), TPoint(1280 - w, 0)},
        {TRect(TPoint(100, 900), TSize(1100, 100)), TPoint(1280 - w, 1024 - h)},
    };
    for (const auto& c : cases)
    {
        app.reset();
        // Closed when the game last ended: it comes up on the command, placed then.
        TProfile("Windows", "quorvin.ini").WriteString("Statistics", "0");
        Start();
        windows.UserPlaces(Frame(), c.frame);
        app->RouteCommand(CM_STATISTICS);
        // The expected positions are worked out from w and h, so a dialog of another size stops
        // the test here instead of failing with misleading coordinates.
        ASSERT_EQ(app->Statistics()->Attr.W, w);
        ASSERT_EQ(app->Statistics()->Attr.H, h);
        EXPECT_EQ(windows.WindowOf(*app->Statistics())->rect.TopLeft(), c.at) << c.at.x;
    }
}

TEST(RecentNames, EachNameKeepsTheFoldersThatTellItApart)
{
    // A name grows by one folder at a time until it differs from the others: /p/q/x.qva and
    // /r/q/x.qva are still alike as q/x.qva and need p/ and r/ as well. A path with no folder left
    // stays as it is while the other one grows, and a name that is already unique gets no folder.
    const struct
    {
        std::vector<std::string> paths;
        std::vector<std::string> names;
    } cases[] = {
        {{"/a/one/x.qva", "/a/two/x.qva", "/b/y.qva"}, {"one/x.qva", "two/x.qva", "y.qva"}},
        {{"/p/q/x.qva", "/r/q/x.qva"}, {"p/q/x.qva", "r/q/x.qva"}},
        {{"x.qva", "/d/x.qva"}, {"x.qva", "d/x.qva"}},
        {{"/x.qva", "/d/x.qva"}, {"/x.qva", "d/x.qva"}},
        {{"/home/me/loop.qva"}, {"loop.qva"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuorvinApp::ShortNames(c.paths), c.names) << c.paths.size();
}

TEST_F(ShellTest, RecentArenasOfOneNameShowTheirFoldersAndTheWholePathAsStatus)
{
    for (const char* folder : {"one", "two"})
    {
        std::filesystem::create_directory(ArenaPath(folder));
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before it is opened below.
        std::ofstream(ArenaPath(folder) + "/a&b.qva", std::ios::binary)
            << "19970705\r\n1 1\r\n\r\n 2 0 0\r\n1";
    }
    Start();
    app->OpenArenaFile(ArenaPath("one/a&b.qva"));
    app->OpenArenaFile(ArenaPath("two/a&b.qva"));
    std::vector<std::string> labels;
    const std::vector<MenuPopupResource> popups = Frame().CurrentMenu().Popups();
    for (const MenuItemResource& item : popups[0].items)
        if (item.id >= CM_RECENT_FIRST && item.id < CM_RECENT_FIRST + QuorvinApp::kRecentCount)
        {
            labels.push_back(item.text);
            // The menu id counts on from CM_RECENT_FIRST, so the difference is the index into
            // RecentArenas(). The status text must be the full path of that same entry.
            EXPECT_EQ(Resources::String(item.id), app->RecentArenas()[item.id - CM_RECENT_FIRST]);
        }
    // The arena opened last comes first. A single & in a menu text marks the shortcut letter, so
    // the one in the file name is doubled to be shown as itself.
    EXPECT_EQ(labels, (std::vector<std::string>{"&1 two/a&&b.qva", "&2 one/a&&b.qva"}));
    Frame().ShowHint(CM_RECENT_FIRST + 1);
    EXPECT_EQ(app->MessageBar()->Shown(), ArenaPath("one/a&b.qva"));
}

TEST_F(ShellTest, OpenStartsInTheExamplesThenInTheFolderLastUsed)
{
    const std::string examples = QVFuncs::ExeDirectory() + "examples";
    if (!std::filesystem::is_directory(examples))
        GTEST_SKIP() << "no examples folder beside the test binary";
    Start();
    // No file is queued, so the dialog ends without a choice. That must not change the folder,
    // which is why the Save As dialog further down still starts in the examples.
    app->RouteCommand(CM_FILEOPEN); // cancelled
    ASSERT_EQ(windows.fileDialogs.size(), 1u);
    EXPECT_EQ(windows.fileDialogs[0].directory, examples);

    std::filesystem::create_directory(ArenaPath("mine"));
    windows.QueueFile(ArenaPath("mine/first"));
    app->RouteCommand(CM_FILESAVEAS);
    EXPECT_EQ(windows.fileDialogs[1].directory, examples);
    app->RouteCommand(CM_FILEOPEN);
    // Saving to mine/first makes that folder the last one used, for Open as well as for Save As.
    // The indices keep counting over the restarts below because `windows` outlives each `app`.
    EXPECT_EQ(windows.fileDialogs[2].directory, ArenaPath("mine"));

    // Kept in the settings for the next start; a folder gone since falls back to the examples.
    app.reset();
    Start();
    app->RouteCommand(CM_FILEOPEN);
    EXPECT_EQ(windows.fileDialogs[3].directory, ArenaPath("mine"));
    std::filesystem::remove_all(ArenaPath("mine"));
    app.reset();
    Start();
    app->RouteCommand(CM_FILEOPEN);
    EXPECT_EQ(windows.fileDialogs[4].directory, examples);
}

TEST_F(ShellTest, SquareTilesAreOnByDefaultAndTheMenuSwitchLaysTheArenaOutAgain)
{
    Start();
    ArenaManager* m = Doc()->TheArenaManager();
    // Without a real view size the tile sides could be equal simply by both being 0.
    ASSERT_GT(m->PixelSize().cx, 0);
    EXPECT_TRUE(app->SquareTilesAreOn());
    EXPECT_EQ(m->GetLayout(), ArenaManager::Layout::Square);
    EXPECT_EQ(Frame().QueryCommand(CM_SQUARE_TILES).Check(), 1);
    TPoint side = m->CalculateTilePixelDimensions();
    EXPECT_EQ(side.x, side.y);
    const std::vector<MenuPopupResource> popups = Frame().CurrentMenu().Popups();
    bool listed = false;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // menu.
    for (std::size_t i = 0; i + 1 < popups[2].items.size(); ++i)
        listed = listed || (popups[2].items[i].id == CM_TRAILS &&
                            popups[2].items[i + 1].id == CM_SQUARE_TILES &&
                            popups[2].items[i + 1].text == "S&quare Tiles");
    EXPECT_TRUE(listed) << "in the Arena menu after Ball Trails";

    app->RouteCommand(CM_SQUARE_TILES);
    EXPECT_FALSE(app->SquareTilesAreOn());
    EXPECT_EQ(Setting("Options", "SquareTiles"), "0");
    EXPECT_EQ(m->GetLayout(), ArenaManager::Layout::Stretch);
    EXPECT_EQ(m->ArenaOrigin(), TPoint(0, 0));
    // Tile (12, 8) is the last one of the 13 by 9 grid, so its far corner shows whether the grid
    // reaches the edge. For a width of 1000 it starts at 12000 / 13 = 923 and a column is 1000 /
    // 13 = 76 wide, which ends at 999; the added 1 makes up for the pixel lost by cutting.
    const TSize view = m->PixelSize();
    EXPECT_EQ(m->GetArena()->GetTile(12, 8)->PixelRect(),
              TRect(12 * view.cx / 13, 8 * view.cy / 9, 12 * view.cx / 13 + view.cx / 13 + 1,
                    8 * view.cy / 9 + view.cy / 9 + 1))
        << "the grid fills the view again";
    EXPECT_EQ(Frame().QueryCommand(CM_SQUARE_TILES).Check(), 0);

    // The setting holds for the next start and for every arena opened.
    app.reset();
    Start();
    EXPECT_FALSE(app->SquareTilesAreOn());
    // The manager is fetched again because `m` belonged to the document of the application
    // destroyed above.
    EXPECT_EQ(Doc()->TheArenaManager()->GetLayout(), ArenaManager::Layout::Stretch);
    app->RouteCommand(CM_SQUARE_TILES);
    EXPECT_EQ(Setting("Options", "SquareTiles"), "1");
    app->GetDocManager()->CmFileNew();
    EXPECT_EQ(Doc()->TheArenaManager()->GetLayout(), ArenaManager::Layout::Square);
}
