#include "ShellFixture.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "play/ArenaEditor.h"
#include "shell/ArenaSizeDialog.h"
#include "tiles/Tile.h"

#include <cstdlib>

namespace
{
class ResizeTest : public ShellTest
{
protected:
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    const Arena& Grid() { return *Manager().GetArena(); }
    int TypeAt(int x, int y) { return Manager().TileAt(x, y)->Type(); }
    std::string Cell(int x, int y) { return Doc()->Editor().CellText(x, y); }
    std::string Text() { return ArenaFile::Text(Manager(), Doc()->Notes()); }
    /// The new 13 × 9 arena (a wall round it, the start tile in the right wall at row 1)
    /// with a finish tile, a turned elbow and a bumper of its own power inside.
    void Furnish()
    {
        Start();
        ArenaEditor& e = Doc()->Editor();
        ASSERT_TRUE(e.SetCell(10, 7, "7 0 0"));
        ASSERT_TRUE(e.SetCell(2, 2, "4 2 1"));
        ASSERT_TRUE(e.SetCell(5, 5, "11 0 0 0.3125"));
        elbow = Cell(2, 2);
        bumper = Cell(5, 5);
    }
    /// The cells of type `type`.
    std::vector<std::pair<int, int>> Find(int type)
    {
        std::vector<std::pair<int, int>> found;
        for (int x = 0; x < Grid().Width(); ++x)
            for (int y = 0; y < Grid().Height(); ++y)
                if (TypeAt(x, y) == type)
                    found.emplace_back(x, y);
        return found;
    }
    /// Every cell of the edges but the start and finish tiles is a block.
    bool Walled()
    {
        for (int x = 0; x < Grid().Width(); ++x)
            for (int y = 0; y < Grid().Height(); ++y)
            {
                const bool edge =
                    x == 0 || y == 0 || x == Grid().Width() - 1 || y == Grid().Height() - 1;
                const int t = TypeAt(x, y);
                if (edge && t != kBlockTile && t != kStartTile && t != kFinishTile)
                    return false;
                if (!edge && t == kBlockTile)
                    return false;
            }
        return true;
    }
    std::string elbow;
    std::string bumper;
};

struct ResizeCase
{
    const char* what;
    int width, height;
    bool centred;
    std::pair<int, int> start, finish, elbow, bumper; ///< {-1, -1}: fell outside
};

const ResizeCase kCases[] = {
    {"grown at the top left", 20, 12, false, {19, 1}, {10, 7}, {2, 2}, {5, 5}},
    {"grown centred", 17, 13, true, {16, 3}, {12, 9}, {4, 4}, {7, 7}},
    {"shrunk below the finish", 6, 4, false, {5, 1}, {4, 2}, {2, 2}, {-1, -1}},
    {"shrunk centred", 9, 5, true, {8, 1}, {7, 3}, {-1, -1}, {3, 3}},
    {"the smallest", 3, 3, false, {2, 1}, {1, 1}, {-1, -1}, {-1, -1}},
    {"the largest", 512, 512, false, {511, 1}, {10, 7}, {2, 2}, {5, 5}},
};
} // namespace

// Tiles that fit keep their values, the wall follows the edges, the start and finish tiles
// stay inside, and one undo gives back the arena exactly.
TEST_F(ResizeTest, TilesKeepTheirValuesTheWallFollowsAndUndoGivesBackTheArena)
{
    for (const ResizeCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Furnish();
        const std::string before = Text();
        ASSERT_TRUE(Doc()->ResizeArena(c.width, c.height, c.centred));
        ASSERT_EQ(Grid().Width(), c.width);
        ASSERT_EQ(Grid().Height(), c.height);
        EXPECT_EQ(Find(kStartTile), (std::vector<std::pair<int, int>>{c.start}));
        EXPECT_EQ(Find(kFinishTile), (std::vector<std::pair<int, int>>{c.finish}));
        if (c.elbow.first >= 0)
        {
            EXPECT_EQ(Cell(c.elbow.first, c.elbow.second), elbow);
        }
        EXPECT_EQ(Find(kElbowTile).size(), c.elbow.first >= 0 ? 1u : 0u);
        if (c.bumper.first >= 0)
        {
            EXPECT_EQ(Cell(c.bumper.first, c.bumper.second), bumper);
        }
        EXPECT_EQ(Find(kBumperTile).size(), c.bumper.first >= 0 ? 1u : 0u);
        EXPECT_TRUE(Walled());
        EXPECT_TRUE(Doc()->IsDirty());
        EXPECT_EQ(Doc()->UndoName(), "Resize Arena");

        const std::string resized = Text();
        ASSERT_TRUE(Doc()->Undo());
        EXPECT_TRUE(Text() == before);
        EXPECT_EQ(Grid().Width(), 13);
        // The tiles are laid out over the view for the old number of cells again.
        EXPECT_EQ(Manager().TileAt(12, 8)->PixelRect().TopLeft(),
                  Manager().CalculateTilePixelPoint(12, 8));
        ASSERT_TRUE(Doc()->Redo());
        EXPECT_TRUE(Text() == resized);
        app.reset();
    }
}

// A side that is not a wall (a gap in it) stays where the tiles stay; the new cells beside
// it are empty.
TEST_F(ResizeTest, ASideWithAGapIsNoWall)
{
    Furnish();
    ASSERT_TRUE(Doc()->Editor().SetCell(0, 4, "2 0 0"));
    ASSERT_TRUE(Doc()->ResizeArena(17, 9, true));
    EXPECT_EQ(TypeAt(0, 3), kEmptyTile);
    EXPECT_EQ(TypeAt(2, 3), kBlockTile) << "the old left side, kept in its place";
    EXPECT_EQ(TypeAt(2, 4), kEmptyTile);
    EXPECT_EQ(TypeAt(16, 3), kBlockTile) << "the right wall follows its edge";
    EXPECT_EQ(TypeAt(14, 3), kEmptyTile);
}

TEST_F(ResizeTest, RefusedWhileTheBallRolls)
{
    Start();
    Manager().Start();
    EXPECT_FALSE(Doc()->ResizeArena(20, 20, false));
    EXPECT_EQ(Grid().Width(), 13);
    EXPECT_EQ(app->MessageBar()->GetText(), "Stop the ball to resize the arena.");
    EXPECT_FALSE(Doc()->IsDirty());
}

// The dialogs: a size outside 3–512 is refused and the dialog stays; New Arena of Size
// makes an unchanged arena with nothing to undo, the same as New at 13 × 9.
TEST_F(ResizeTest, TheDialogsAskTheSizeAndRefuseOneOutsideTheLimits)
{
    Start();
    const std::string fresh = Text();
    std::vector<std::string> refusals;
    boxes.onShow = [&](const RecordingMessageBox::Box& b) { refusals.push_back(b.text); };
    windows.onModal = [&](TDialog& d)
    {
        EXPECT_EQ(d.GetDlgItemText(IDC_SIZE_COLUMNS), "13");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SIZE_TOP_LEFT));
        for (const char* bad : {"2", "513", "", "12x"})
        {
            d.SetDlgItemText(IDC_SIZE_COLUMNS, bad);
            d.HandleClicked(IDOK);
        }
        d.SetDlgItemText(IDC_SIZE_COLUMNS, "30");
        d.SetDlgItemText(IDC_SIZE_ROWS, " 4 ");
        d.HandleClicked(IDC_SIZE_CENTRED);
        d.HandleClicked(IDOK);
    };
    View()->EvCommand(CM_RESIZE);
    EXPECT_EQ(refusals.size(), 4u);
    EXPECT_EQ(Grid().Width(), 30);
    EXPECT_EQ(Grid().Height(), 4);
    EXPECT_EQ(Find(kStartTile), (std::vector<std::pair<int, int>>{{29, 1}}));

    windows.onModal = [&](TDialog& d)
    {
        EXPECT_EQ(d.ResourceName(), "IDD_NEW_SIZE");
        d.SetDlgItemText(IDC_SIZE_COLUMNS, "40");
        d.SetDlgItemText(IDC_SIZE_ROWS, "25");
        d.HandleClicked(IDOK);
    };
    // The open arena has changes: the save question is answered No.
    boxes.QueueReply(IDNO);
    app->RouteCommand(CM_NEW_OF_SIZE);
    EXPECT_EQ(Grid().Width(), 40);
    EXPECT_EQ(Grid().Height(), 25);
    EXPECT_TRUE(Walled());
    EXPECT_EQ(Find(kStartTile), (std::vector<std::pair<int, int>>{{39, 1}}));
    EXPECT_FALSE(Doc()->IsDirty());
    EXPECT_FALSE(Doc()->CanUndo());

    Doc()->NewArenaOfSize(13, 9);
    EXPECT_TRUE(Text() == fresh) << "13 x 9 is the arena New makes";
}
