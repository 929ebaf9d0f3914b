/*
 * Drives the statistics window through the running application, from the menu command to the text
 * in its fields. The dialog object exists from the start, but its window appears only with command
 * 405. The tests change the arena's statistics or post messages while the window is absent, hidden
 * or shown, then check what the fields and the list hold.
 */
#include "ShellFixture.h"

#include "platform/TListBox.h"
#include "scoring/Stats.h"

namespace
{
// Control ids of the figures; the tests below tie 103 to the catches and 112 to the bonus.
const int kFields[] = {106, 105, 107, 108, 111, 112, 110, 103, 109};
}

TEST_F(ShellTest, StatisticsWindowClosedAndReopenedKeepsItsLines)
{
    Start();
    StatsDialog* dialog = app->Statistics();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsWindow());
    app->RouteCommand(405);
    ASSERT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetCaption(), "Arena Statistics");
    NullWindowSystem::Window* w = windows.WindowOf(*dialog);
    EXPECT_TRUE(w->toolWindow) << "above the frame";
    EXPECT_FALSE(w->topmost) << "above other programs' windows too";
    EXPECT_GE(w->rect.left, 0) << "within the screen";
    EXPECT_LE(w->rect.right, windows.screen.cx);
    for (int id : kFields)
        EXPECT_FALSE(dialog->GetDlgItemText(id).empty()) << id;
    EXPECT_EQ(dialog->GetDlgItemText(105), "   0.00");

    dialog->PostMessage("first");
    dialog->PostMessage("second");
    // With two lines posted, index 1 on top means the list has scrolled to the newest.
    EXPECT_EQ(dialog->MessageList()->GetTopIndex(), 1);
    dialog->EvClose(); // the system menu's close
    EXPECT_TRUE(dialog->IsWindow());
    EXPECT_FALSE(dialog->IsWindowVisible());

    // Changed while the window is hidden: reopening alone must bring field 103 up to date, as no
    // Update is called here.
    Doc()->TheArenaManager()->GetStats()->Catches(4);
    app->RouteCommand(405);
    EXPECT_TRUE(dialog->IsWindowVisible());
    ASSERT_EQ(dialog->MessageList()->GetCount(), 2);
    EXPECT_EQ(dialog->MessageList()->GetString(0), "first");
    EXPECT_EQ(dialog->GetDlgItemText(103), "4");
}

TEST_F(ShellTest, StatisticsNeverOpenedStillCountsAndShowsCurrentFigures)
{
    Start();
    StatsDialog* dialog = app->Statistics();
    Stats* stats = Doc()->TheArenaManager()->GetStats();
    EXPECT_EQ(dialog->GetStats(), stats);
    stats->Bonus(250);
    // There is no window yet, so this line is dropped, while the bonus survives in the statistics.
    dialog->PostMessage("bonus while closed");
    dialog->Update();
    EXPECT_EQ(stats->BonusValue(), 250);

    app->RouteCommand(405);
    EXPECT_EQ(dialog->MessageList()->GetCount(), 0);
    EXPECT_EQ(dialog->GetDlgItemText(112), "250");

    // Only changed figures are written again.
    dialog->SetDlgItemText(106, "marker");
    // The marker sits in a field whose figure stays the same; an Update that rewrote all fields
    // would wipe it out.
    stats->Bonus(300);
    dialog->Update();
    EXPECT_EQ(dialog->GetDlgItemText(112), "300");
    EXPECT_EQ(dialog->GetDlgItemText(106), "marker");

    // A reset empties the list.
    dialog->PostMessage("line");
    app->RouteCommand(400);
    EXPECT_EQ(dialog->MessageList()->GetCount(), 0);

    // A new arena connects its own statistics.
    app->GetDocManager()->CmFileNew();
    // The local stats still points at the former arena's figures, so the current ones are fetched
    // again through the document.
    EXPECT_EQ(dialog->GetStats(), Doc()->TheArenaManager()->GetStats());
}
