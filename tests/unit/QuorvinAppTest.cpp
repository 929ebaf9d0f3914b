#include "ShellFixture.h"

TEST_F(ShellTest, FirstRunWithoutSettingsUsesTheDefaults)
{
    windows.screen = TSize(1280, 1024);
    Start();
    // 80 % of the screen, 10 pixels from the left, centred vertically.
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(10, 102), TSize(1024, 819)));
    EXPECT_EQ(app->itsSoundOn, 1);
    EXPECT_EQ(app->itsTrailsOn, 0);
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "1");
    EXPECT_EQ(Setting("ButtonSettings", "TrailsOn"), "0");
    EXPECT_EQ(Button(408)->GetButtonState(), TButtonGadget::Down);
    EXPECT_EQ(Button(409)->GetButtonState(), TButtonGadget::Up);
    // Only the empty tile is pressed, the message bar is empty, the arena is new.
    for (int id = 300; id <= 313; ++id)
        EXPECT_EQ(Button(id)->GetButtonState(), id == 300 ? TButtonGadget::Down : TButtonGadget::Up) << id;
    EXPECT_EQ(app->pItsMessageBar->Shown(), "");
    EXPECT_EQ(Frame().GetCaption(), "Quorvin - Document");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ShellTest, BarsHoldTheirButtonsInOrder)
{
    Start();
    std::vector<std::vector<int>> bars;
    for (auto& d : Frame().Decorations())
    {
        bars.emplace_back();
        for (auto& g : d->Gadgets())
            bars.back().push_back(dynamic_cast<TButtonGadget*>(g.get()) ? g->GetId() : -1);
    }
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0], (std::vector<int>{24331, 24332, 24333, -1, 400, 401, 404, 403, 402, -1, 206, -1,
                                         405, -1, 410, -1, 406, -1, 407, -1, 408, -1, 409}));
    EXPECT_EQ(bars[1], (std::vector<int>{300, 306, 307, 301, 309, 302, 310, 312, 313, 303, 304, 305,
                                         308, 311}));
    EXPECT_TRUE(bars[2].empty());
    EXPECT_EQ(Frame().MessageBar(), app->pItsMessageBar);
}

TEST_F(ShellTest, StoredPlacementAndSwitchesAreRead)
{
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Width", "700");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Height", "500x");
    TProfile("ScreenPosition", "quorvin.ini").WriteString("Xoffset", "abc");
    TProfile("ButtonSettings", "quorvin.ini").WriteString("TrailsOn", "1");
    TProfile("ButtonSettings", "quorvin.ini").WriteString("SoundOn", "0");
    Start();
    // Leading digits count; text without digits reads as 0; absent keys take defaults.
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(0, (1024 - 819) / 2), TSize(700, 500)));
    EXPECT_EQ(app->itsTrailsOn, 1);
    EXPECT_EQ(app->itsSoundOn, 0);
    EXPECT_EQ(app->pItsSound->Enabled(), 0);
    EXPECT_EQ(Button(409)->GetButtonState(), TButtonGadget::Down);
    EXPECT_EQ(Button(408)->GetButtonState(), TButtonGadget::Up);
}

TEST_F(ShellTest, PlacementIsSavedWhenTheViewClosesButNotWhileMaximised)
{
    Start();
    windows.UserPlaces(Frame(), TRect(TPoint(40, 50), TSize(900, 700)));
    app->GetDocManager()->CmFileNew();
    EXPECT_EQ(Setting("ScreenPosition", "Width"), "900");
    EXPECT_EQ(Setting("ScreenPosition", "Height"), "700");
    EXPECT_EQ(Setting("ScreenPosition", "Xoffset"), "40");
    EXPECT_EQ(Setting("ScreenPosition", "Yoffset"), "50");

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
    Click(408);
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "0");
    EXPECT_EQ(app->pItsSound->Enabled(), 0);
    EXPECT_EQ(Button(408)->GetButtonState(), TButtonGadget::Up);
    EXPECT_EQ(app->pItsSound->Play("Bell.wav", 0, 0), 0);
    Click(408);
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "1");
    EXPECT_EQ(app->pItsSound->Enabled(), 1);
    EXPECT_EQ(Button(408)->GetButtonState(), TButtonGadget::Down);
    std::size_t before = mixer.CallsNamed("Play").size();
    app->pItsSound->Play("Bell.wav", 0, 0);
    EXPECT_EQ(mixer.CallsNamed("Play").size(), before + 1);

    Click(409);
    EXPECT_EQ(Setting("ButtonSettings", "TrailsOn"), "1");
    EXPECT_TRUE(Doc()->TrailsOn());
}

TEST_F(ShellTest, TwoDroppedFilesAreRefused)
{
    Start();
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
    windows.QueueFile(ArenaPath("dropped.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    ASSERT_TRUE(std::filesystem::exists(ArenaPath("dropped.qva")));
    app->GetDocManager()->CmFileNew();
    Click(407); // a change
    TGameDocument* changed = Doc();
    ASSERT_TRUE(changed->IsDirty());

    TDropInfo drop{{ArenaPath("dropped.qva")}};
    boxes.QueueReply(IDCANCEL);
    Frame().HandleDropFiles(drop);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "The document has been changed.\n\nDo you want to save the changes?");
    EXPECT_EQ(boxes.boxes[0].flags & MB_BUTTONMASK, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(Doc(), changed);
    EXPECT_TRUE(Doc()->IsDirty());

    boxes.QueueReply(IDNO);
    Frame().HandleDropFiles(drop);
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
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Button(24333)->IsEnabled());
    EXPECT_FALSE(app->IsCommandEnabled(CM_FILESAVE));
    EXPECT_FALSE(app->IsCommandEnabled(CM_FILEREVERT));
    EXPECT_TRUE(app->IsCommandEnabled(CM_FILESAVEAS));
    EXPECT_TRUE(app->IsCommandEnabled(401));
    Click(407);
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Button(24333)->IsEnabled());

    // With no view the view's commands are greyed.
    app->GetDocManager()->CloseAll();
    EXPECT_FALSE(app->IsCommandEnabled(401));
    EXPECT_FALSE(app->IsCommandEnabled(300));
    EXPECT_TRUE(app->IsCommandEnabled(CM_FILENEW));
}

TEST_F(ShellTest, HelpOpensTheHelpFileBesideTheExecutable)
{
    Start();
    app->RouteCommand(206);
    ASSERT_EQ(windows.helpShown.size(), 1u);
    EXPECT_EQ(windows.helpShown[0], QVFuncs::ExeDirectory() + "quorvin.html");
}

TEST_F(ShellTest, ExitWithAChangedArenaAsks)
{
    Start();
    Click(407);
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
        windows.QueueFile(ArenaPath("start"));
        app->RouteCommand(CM_FILESAVEAS);
        app.reset();
    }
    ASSERT_TRUE(std::filesystem::exists(ArenaPath("start.qva")));
    app = std::make_unique<QuorvinApp>();
    app->SetStartupFile(ArenaPath("start.qva"));
    app->InitInstance();
    ASSERT_NE(Doc()->GetDocPath(), nullptr);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("start.qva"));
    EXPECT_EQ(Setting("RecentFiles", "File1"), ArenaPath("start.qva"));
    auto popups = Frame().CurrentMenu().Popups();
    ASSERT_EQ(popups.size(), 3u); // File, Arena, Help
    EXPECT_EQ(popups[1].title, "&Arena");
    bool listed = false;
    for (auto& item : popups[0].items)
        listed = listed || (item.text == "&1 start.qva" && item.id == QuorvinApp::kFirstRecentCommand);
    EXPECT_TRUE(listed);
    app->GetDocManager()->CmFileNew();
    app->RouteCommand(QuorvinApp::kFirstRecentCommand);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), ArenaPath("start.qva"));
}
