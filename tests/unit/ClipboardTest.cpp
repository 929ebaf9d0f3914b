#include "ShellFixture.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "ball/Ball.h"
#include "play/ArenaEditor.h"
#include "play/TileBlock.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

namespace
{
class ClipboardTest : public ShellTest
{
protected:
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    int TypeAt(int x, int y) { return Manager().TileAt(x, y)->Type(); }
    std::string Cell(int x, int y) { return Doc()->Editor().CellText(x, y); }
    std::string Text() { return ArenaFile::Text(Manager(), Doc()->Notes()); }
    TPoint At(int x, int y)
    {
        TPoint corner = Manager().CalculateTilePixelPoint(x, y);
        TPoint size = Manager().CalculateTilePixelDimensions();
        return TPoint(corner.x + size.x / 2, corner.y + size.y / 2);
    }
    /// A Ctrl+drag from cell `from` to cell `to`.
    void SelectCells(std::pair<int, int> from, std::pair<int, int> to)
    {
        TPoint p = At(from.first, from.second);
        View()->EvLButtonDown(MK_CONTROL, p);
        p = At(to.first, to.second);
        View()->EvMouseMove(MK_CONTROL | MK_LBUTTON, p);
        View()->EvLButtonUp(MK_CONTROL, p);
    }
    void ClickCell(int x, int y)
    {
        TPoint p = At(x, y);
        View()->EvLButtonDown(0, p);
        View()->EvLButtonUp(0, p);
    }
    void Command(unsigned id) { View()->EvCommand(id); }
    bool Enabled(unsigned id) { return Frame().QueryCommand(id).IsEnabled(); }
    /// One tile of every kind, each with values of its own, as a block 7 × 2.
    static TileBlock EveryKind()
    {
        std::vector<std::string> cells;
        int n = 0;
        for (const TileKind& kind : TileKinds())
        {
            TileRecord r;
            r.type = std::int16_t(kind.type);
            r.orientation = std::int16_t(++n % 4);
            r.rotationMode = std::int16_t((n / 4) % 4);
            r.reals[0] = 0.1 * n;
            r.reals[1] = 1.0 / 3.0 + n;
            r.integer = std::int16_t(kind.type == kWormHoleTile ? 1 : 40 + n);
            TileRecord clean;
            EXPECT_TRUE(TileRecordFromText(TileRecordText(r), clean));
            cells.push_back(TileRecordText(clean));
        }
        return TileBlock(7, 2, cells);
    }
};
} // namespace

// Every kind of tile with its values goes to the clipboard and back, between two arenas
// (two games share the clipboard as the two documents here do).
TEST_F(ClipboardTest, EveryTileKindWithItsValuesGoesThroughTheClipboard)
{
    Start();
    const TileBlock block = EveryKind();
    windows.clipboard = block.Text();
    EXPECT_EQ(windows.clipboard.substr(0, 20), "Quorvin tiles 1\n7 2\n");
    Command(CM_PASTE);
    ASSERT_TRUE(View()->Tools().PastePending());
    ClickCell(2, 3);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(Cell(2 + x, 3 + y), block.Cell(x, y)) << x << "," << y;
    // The pasted start and finish tiles are the arena's only ones now.
    EXPECT_EQ(TypeAt(12, 1), kBlockTile);

    SelectCells({8, 4}, {2, 3});
    ASSERT_TRUE(View()->Tools().Selection().has_value());
    Command(CM_COPY);
    EXPECT_TRUE(windows.clipboard == block.Text());

    // A whole arena into a new one: every cell the same.
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/examples/13-grand-tour.qva");
    std::vector<std::string> tour;
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 9; ++y)
            tour.push_back(Cell(x, y));
    const auto order = Doc()->Editor().WormholeOrder();
    Command(CM_SELECT_ALL);
    Command(CM_COPY);
    app->RouteCommand(CM_FILENEW);
    Command(CM_PASTE);
    ClickCell(0, 0);
    std::vector<std::string> pasted;
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 9; ++y)
            pasted.push_back(Cell(x, y));
    EXPECT_EQ(pasted, tour);
    EXPECT_EQ(Doc()->Editor().WormholeOrder(), order);
}

// Damaged text on the clipboard is refused with the reason on the message bar and a beep;
// nothing changes.
TEST_F(ClipboardTest, DamagedClipboardTextIsRefusedWithTheReason)
{
    Start();
    const std::string before = Text();
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "no Quorvin tiles"},
        {"19970705\n13 9\n", "no Quorvin tiles"},
        {"Quorvin tiles 2\n1 1\n2 0 0\n", "no Quorvin tiles"},
        {"Quorvin tiles 1\n0 1\n", "size"},
        {"Quorvin tiles 1\n513 1\n", "size"},
        {"Quorvin tiles 1\n1 x\n2 0 0\n", "size"},
        {"Quorvin tiles 1\n512 512\n2 0 0\n", "262144 cells are announced, 1 follow"},
        {"Quorvin tiles 1\n2 1\n2 0 0\n16 0 0\n", "cell 2 is no tile"},
        {"Quorvin tiles 1\n1 1\n4 5 0\n", "cell 1 is no tile"},
        {"Quorvin tiles 1\n1 1\n11 0 0\n", "cell 1 is no tile"}, // its value missing
        {"Quorvin tiles 1\n1 1\n11 0 0 nan\n", "cell 1 is no tile"},
        {"Quorvin tiles 1\n1 1\n2 0 0 7\n", "cell 1 is no tile"},
        {"Quorvin tiles 1\n1 1\n2 0 0\n3 0 0\n", "more lines"},
        {"Quorvin tiles 1\n2 1\n6 0 0 200\n6 0 0 200\n", "one start tile"},
        // A value the tile's properties dialog would never set, the cell named.
        {"Quorvin tiles 1\n1 2\n2 0 0\n8 0 0 1e308 1e308\n",
         "cell 2 (column 0, row 1) has the gravity strength 1e+308; gravity strengths are -50 "
         "to 50."},
        {"Quorvin tiles 1\n2 2\n2 0 0\n2 0 0\n8 0 0 8 180001\n2 0 0\n",
         "cell 3 (column 1, row 0) has the gravity range 180001; gravity ranges are 0 to 180000."},
        {"Quorvin tiles 1\n1 1\n11 0 0 -5\n", "bumper power -5; bumper powers are 0 to 925."},
        {"Quorvin tiles 1\n1 1\n5 0 0 1000\n", "booster power 1000; booster powers are 0 to"},
        {"Quorvin tiles 1\n1 1\n6 0 0 1e5\n", "start speed 1e+05; start speeds are 0 to 1144.33"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        TileBlock block;
        std::string why;
        EXPECT_FALSE(block.Read(c.text, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        boxes.beeps.clear();
        windows.clipboard = c.text;
        Command(CM_PASTE);
        EXPECT_FALSE(View()->Tools().PastePending());
        EXPECT_EQ(app->MessageBar()->GetText(), why);
        EXPECT_EQ(boxes.beeps.size(), 1u);
    }
    EXPECT_TRUE(Text() == before);
    // Line ends of either kind, blanks at the end.
    TileBlock block;
    std::string why;
    EXPECT_TRUE(block.Read("Quorvin tiles 1\r\n 2 1 \r\n4 1 0\r\n2  0 0\r\n\r\n", why)) << why;
    EXPECT_EQ(block.Cell(1, 0), "2 0 0");
}

// Cut, Delete, paste and turning are one step each; Esc drops a paste; the commands are
// greyed without a selection.
TEST_F(ClipboardTest, EachClipboardCommandIsOneStepAndTheyAreGreyedWithoutASelection)
{
    Start();
    EXPECT_FALSE(Enabled(CM_COPY));
    EXPECT_FALSE(Enabled(CM_CUT));
    EXPECT_FALSE(Enabled(CM_CLEAR));
    EXPECT_FALSE(Enabled(CM_TURN_SELECTION));
    EXPECT_TRUE(Enabled(CM_PASTE));
    ArenaEditor& e = Doc()->Editor();
    ASSERT_TRUE(e.SetCell(2, 2, "4 1 2"));
    ASSERT_TRUE(e.SetCell(3, 2, "5 0 0 1.5"));
    ASSERT_TRUE(e.SetCell(4, 3, "11 2 0 0.25"));
    const std::string start = Text();

    // Turning the 3 × 2 block at (2, 2): cell (c, r) goes to (1 − r, c), a quarter on.
    SelectCells({2, 2}, {4, 3});
    EXPECT_TRUE(Enabled(CM_COPY));
    Command(CM_TURN_SELECTION);
    EXPECT_EQ(Cell(3, 2), "4 2 2");
    EXPECT_EQ(Cell(3, 3), "5 1 0 1.5");
    EXPECT_EQ(Cell(2, 4), "11 3 0 0.25");
    EXPECT_EQ(Cell(4, 2), "2 0 0") << "left by the block";
    EXPECT_EQ(View()->Tools().Selection()->right, 4);
    EXPECT_EQ(View()->Tools().Selection()->bottom, 5);
    EXPECT_EQ(Doc()->UndoName(), "Turn Selection");
    Doc()->Undo();
    EXPECT_TRUE(Text() == start);

    // A block as tall as the arena does not fit turned.
    Command(CM_SELECT_ALL);
    Command(CM_TURN_SELECTION);
    EXPECT_EQ(app->MessageBar()->GetText(), "The turned selection would not fit in the arena.");

    // Cut empties the cells but the start tile and puts them on the clipboard.
    SelectCells({2, 1}, {12, 2});
    Command(CM_CUT);
    EXPECT_EQ(Cell(2, 2), "2 0 0");
    EXPECT_EQ(TypeAt(12, 1), kStartTile);
    EXPECT_EQ(Doc()->UndoName(), "Cut");
    TileBlock cut;
    std::string why;
    ASSERT_TRUE(cut.Read(windows.clipboard, why)) << why;
    EXPECT_EQ(cut.Cell(0, 1), "4 1 2");

    // The paste's frame follows the pointer until the click; Esc drops it.
    Command(CM_PASTE);
    TPoint p = At(5, 5);
    View()->EvMouseMove(0, p);
    EXPECT_EQ(View()->Tools().PasteAt().x, 5);
    EXPECT_TRUE(View()->EvKeyDown(VK_ESCAPE, 0));
    EXPECT_FALSE(View()->Tools().PastePending());
    Command(CM_PASTE);
    ClickCell(1, 4);
    EXPECT_EQ(Cell(1, 5), "4 1 2");
    EXPECT_EQ(Cell(2, 5), "5 0 0 1.5");
    EXPECT_EQ(TypeAt(11, 4), kStartTile) << "the pasted start tile";
    EXPECT_EQ(TypeAt(12, 1), kBlockTile);
    EXPECT_EQ(Doc()->UndoName(), "Paste");
    // At the arena's edge the rest of the block is left out.
    Command(CM_PASTE);
    ClickCell(11, 7);
    EXPECT_EQ(Cell(11, 8), "4 1 2");
    EXPECT_EQ(Cell(12, 8), "5 0 0 1.5");
    EXPECT_EQ(Manager().GetArena()->Width(), 13);

    // Delete, then everything undone: the arena as it began.
    SelectCells({1, 4}, {3, 5});
    Command(CM_CLEAR);
    EXPECT_EQ(Cell(1, 5), "2 0 0");
    EXPECT_EQ(Doc()->UndoName(), "Clear");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Doc()->Undo());
    EXPECT_TRUE(Text() == start);
}

TEST_F(ClipboardTest, TheBallsCellRefusesAPasteWhileItRolls)
{
    Start();
    windows.clipboard = "Quorvin tiles 1\n2 2\n4 0 0\n4 0 0\n4 0 0\n4 0 0\n";
    Manager().Start();
    const TCoordLong ball = Manager().GetBall()->Tile();
    Command(CM_PASTE);
    ClickCell(ball.x - 1, ball.y);
    EXPECT_EQ(app->MessageBar()->GetText(),
              "The ball is rolling in this tile: stop the ball to change it.");
    EXPECT_EQ(TypeAt(ball.x - 1, ball.y), kEmptyTile);
    EXPECT_FALSE(Doc()->CanUndo());
}

// A turn's Undo and Redo turn the selection frame with the tiles, so that a copy takes what
// the frame shows; a turn that would cover a tile outside the selection is refused.
TEST_F(ClipboardTest, ATurnsUndoTurnsTheFrameBackAndATurnNeverCoversOtherTiles)
{
    Start();
    ArenaEditor& e = Doc()->Editor();
    ASSERT_TRUE(e.SetCell(2, 2, "4 1 2"));
    ASSERT_TRUE(e.SetCell(4, 2, "5 0 0 1.5"));
    SelectCells({2, 2}, {4, 2});
    Command(CM_TURN_SELECTION);
    ASSERT_EQ(Doc()->UndoName(), "Turn Selection");
    EXPECT_EQ(*View()->Tools().Selection(), TRect(2, 2, 3, 5));
    Command(CM_UNDO);
    EXPECT_EQ(*View()->Tools().Selection(), TRect(2, 2, 5, 3)) << "the frame turns back";
    EXPECT_EQ(Cell(4, 2), "5 0 0 1.5");
    Command(CM_REDO);
    EXPECT_EQ(*View()->Tools().Selection(), TRect(2, 2, 3, 5));
    Command(CM_UNDO);

    // A tile under the turned block's place, outside the selection, stays where it is.
    ASSERT_TRUE(e.SetCell(2, 4, "11 0 0 0.5"));
    const std::string before = Text();
    SelectCells({2, 2}, {4, 2});
    Command(CM_TURN_SELECTION);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(app->MessageBar()->GetText(),
              "The turned selection would cover tiles outside it: make room, or select them too.");
    EXPECT_EQ(*View()->Tools().Selection(), TRect(2, 2, 5, 3));
}
