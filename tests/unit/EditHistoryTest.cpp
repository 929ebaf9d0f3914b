/*
 * Drives arena edits through the view's mouse and key handlers and checks the undo steps they
 * leave behind. A click or a whole stroke becomes one named step; undo and redo then move through
 * the steps, and the arena's file text, the caption and the command states are compared at the
 * places reached. The saved place is part of that history, so the changed mark goes out when undo
 * or redo returns to it. One test works on the history class alone, with a small cap, to check
 * which steps are dropped.
 */
#include "ShellFixture.h"

#include "tiles/TileRecord.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "ball/Ball.h"
#include "play/ArenaEditor.h"
#include "play/EditHistory.h"
#include "tiles/StraightTile.h"
#include "tiles/Tile.h"

#include <cstring>

namespace
{
// The helpers find cells through the open document and its view, so each test calls Start() before
// it uses them. Pixel positions are asked from the arena at each call, which keeps them right
// whatever size the view has.
class EditTest : public ShellTest
{
protected:
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    /// The middle of cell (x, y) in the view.
    TPoint At(int x, int y)
    {
        TPoint corner = Manager().CalculateTilePixelPoint(x, y);
        TPoint size = Manager().CalculateTilePixelDimensions();
        // Half a cell is added to the corner, so that the point lies well inside the cell and not
        // on the border with a neighbour.
        return TPoint(corner.x + size.x / 2, corner.y + size.y / 2);
    }
    // Press and release come at the same point with no move between them, so this is a click and
    // not a stroke. With MK_SHIFT in `keys` it erases the cell.
    void ClickCell(int x, int y, unsigned keys = 0)
    {
        TPoint p = At(x, y);
        View()->EvLButtonDown(keys, p);
        View()->EvLButtonUp(keys, p);
    }
    /// A drag from cell `from` through the cells of `path`, then the button goes up.
    void Drag(std::pair<int, int> from, std::vector<std::pair<int, int>> path, unsigned keys = 0)
    {
        TPoint p = At(from.first, from.second);
        View()->EvLButtonDown(keys, p);
        for (auto [x, y] : path)
        {
            p = At(x, y);
            // Moves carry MK_LBUTTON, as Windows sends it while the button is held. `p` keeps the
            // last cell of the path, which is where the button goes up.
            View()->EvMouseMove(keys | MK_LBUTTON, p);
        }
        View()->EvLButtonUp(keys, p);
    }
    int TypeAt(int x, int y) { return Manager().TileAt(x, y)->Type(); }
    // Made from the arena and notes in memory, so it shows unsaved changes and can be compared
    // with the bytes of a file on disk.
    std::string Text() { return ArenaFile::Text(Manager(), Doc()->Notes()); }
    /// A file's bytes as ArenaFile::Text gives them (line feeds only).
    static std::string Lines(std::string bytes)
    {
        std::erase(bytes, '\r');
        return bytes;
    }
    void Select(unsigned tileCommand) { View()->CmTileButton(tileCommand); }
    // The menu text is "&Undo" followed by the name of the step that would be undone, or "&Undo"
    // alone when there is none.
    std::string UndoText() { return Frame().QueryCommand(CM_UNDO).Text(); }
};
} // namespace

// Every kind of change, undone to the file that was opened and redone to the one saved.
TEST_F(EditTest, UndoingEverythingGivesBackTheOpenedFileAndRedoingTheSavedOne)
{
    for (const char* name : {"11-wormholes.qva", "13-grand-tour.qva", "09-gravity-pull.qva"})
    {
        SCOPED_TRACE(name);
        // Each file gets a game of its own, started here and ended by app.reset() below, so no
        // history passes from one file to the next.
        Start();
        const std::string path = ArenaPath(name);
        // A copy is edited, because the save below writes over the file that is open.
        std::filesystem::copy_file(std::string(QUORVIN_SOURCE_DIR "/examples/") + name, path,
                                   std::filesystem::copy_options::overwrite_existing);
        app->OpenArenaFile(path);
        const std::string opened = Lines(ReadFile(path));
        EXPECT_EQ(Frame().QueryCommand(CM_UNDO).IsEnabled(), false);

        Select(CM_TILE_WORMHOLE);
        ClickCell(3, 3);
        ClickCell(5, 2);
        Select(CM_TILE_ELBOW);
        ClickCell(3, 3); // replaces the wormhole
        ClickCell(3, 3); // turns the elbow
        // The first stroke paints by way of (3, 5) to (6, 6), the second erases column 4 from row
        // 4 to row 6. Each is one step, however many cells it changes.
        Drag({2, 5}, {{3, 5}, {6, 6}});
        Drag({4, 4}, {{4, 6}}, MK_SHIFT);
        Select(CM_TILE_START);
        ClickCell(2, 2);
        Click(CM_GRAVITY);
        Doc()->EditNotes(
            [&]
            {
                // The notes are written inside the callback, which lets EditNotes take the change
                // as a step; a bare strcpy into the buffer would tell the history nothing.
                std::strcpy(Doc()->Notes(), "new notes");
                return true;
            });
        // A wormhole of the file clicked: it goes to the end of the sequence.
        for (int x = 0; x < Manager().GetArena()->Width(); ++x)
            for (int y = 0; y < Manager().GetArena()->Height(); ++y)
                if (TypeAt(x, y) == kWormHoleTile && !(x == 5 && y == 2))
                {
                    // Cell (5, 2) holds the wormhole placed above, so the search passes over it to
                    // find one that came with the file.
                    Select(CM_TILE_WORMHOLE);
                    ClickCell(x, y);
                    // The break leaves only the inner loop; an x beyond the width ends the outer
                    // one too, so just one wormhole is clicked.
                    x = 1000;
                    break;
                }
        EXPECT_TRUE(Doc()->IsDirty());
        app->RouteCommand(CM_FILESAVE);
        const std::string saved = Lines(ReadFile(path));
        // If the two texts were equal, the comparisons after undo and redo would prove nothing.
        ASSERT_NE(saved, opened);

        int steps = 0;
        while (Doc()->Undo())
            ++steps;
        // Nine edits are counted on: two wormholes, the elbow and its turn, two strokes, the start
        // tile, gravity and the notes. The click on a wormhole of the file adds another where
        // there is one.
        EXPECT_GE(steps, 9);
        EXPECT_TRUE(Text() == opened) << "undone to the file that was opened";
        EXPECT_TRUE(Doc()->IsDirty()) << "the file on disk is the saved one";
        while (Doc()->Redo())
            ;
        EXPECT_TRUE(Text() == saved) << "redone to the file that was saved";
        EXPECT_FALSE(Doc()->IsDirty()) << "back where it was saved";
        // One step away from the saved place is enough to set the changed flag again, and the star
        // in the caption with it.
        Doc()->Undo();
        EXPECT_TRUE(Doc()->IsDirty());
        EXPECT_EQ(Frame().GetCaption(), std::string("Quorvin - ") + name + " *");
        app.reset();
    }
}

TEST_F(EditTest, ReplacingAndUndoingBringsBackEveryProperty)
{
    Start();
    Select(CM_TILE_STRAIGHT);
    ClickCell(4, 4);
    auto* straight = dynamic_cast<StraightTile*>(Manager().TileAt(4, 4));
    ASSERT_NE(straight, nullptr);
    TileRecord values;
    // The text gives orientation 3, rotation mode 2 and the power after the type. The power has 17
    // significant digits, enough to bring a double back exactly, so a history that kept fewer
    // would fail the last check.
    ASSERT_TRUE(TileRecordFromText("5 3 2 1.2345678901234567", values));
    // This writes into the tile directly and not through an edit, so the bumper's step has to take
    // the cell as it stands when it is replaced, not as it was first placed.
    straight->LoadThySelf(values);
    const std::string before = Doc()->Editor().CellText(4, 4);
    Select(CM_TILE_BUMPER);
    ClickCell(4, 4);
    EXPECT_EQ(UndoText(), "&Undo Place Bumper");
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(Doc()->Editor().CellText(4, 4), before);
    EXPECT_EQ(Doc()->RedoName(), "Place Bumper");
    TileRecord written;
    // The values are read from the tile that undo put back, so the live object is checked as well
    // as its text.
    Manager().TileAt(4, 4)->SaveThySelf(written);
    EXPECT_EQ(written.orientation, 3);
    EXPECT_EQ(written.rotationMode, 2);
    EXPECT_EQ(written.reals[0], 1.2345678901234567) << "the power, to the last bit";
}

TEST_F(EditTest, StepsAreNamedAndTheCommandsGreyedWhenThereIsNothingToDo)
{
    Start();
    // The buttons follow the commands when their states are updated, so this call comes before
    // they are read, here and again after the edits.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Button(CM_UNDO)->IsEnabled());
    EXPECT_FALSE(Button(CM_REDO)->IsEnabled());
    EXPECT_EQ(UndoText(), "&Undo");

    Select(CM_TILE_ELBOW);
    ClickCell(3, 3);
    EXPECT_EQ(UndoText(), "&Undo Place Elbow");
    ClickCell(3, 3);
    EXPECT_EQ(UndoText(), "&Undo Turn Elbow");
    Drag({1, 1}, {{2, 1}, {3, 1}});
    EXPECT_EQ(UndoText(), "&Undo Paint Elbow");
    Drag({1, 1}, {{2, 1}}, MK_SHIFT);
    EXPECT_EQ(UndoText(), "&Undo Erase");
    Click(CM_GRAVITY);
    EXPECT_EQ(UndoText(), "&Undo Gravity Off");
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Button(CM_UNDO)->IsEnabled());
    EXPECT_FALSE(Button(CM_REDO)->IsEnabled());

    app->RouteCommand(CM_UNDO);
    EXPECT_EQ(Frame().QueryCommand(CM_REDO).Text(), "&Redo Gravity Off");
    // Undoing "Gravity Off" turns gravity on again, and the button has to come down with it.
    EXPECT_EQ(Manager().GravityOn(), 1);
    EXPECT_EQ(Button(CM_GRAVITY)->GetButtonState(), TButtonGadget::Down);
    // A second command leads to the same redo as CM_REDO.
    app->RouteCommand(CM_REDO_ALT);
    EXPECT_EQ(Manager().GravityOn(), 0);

    // While the ball rolls there is no undo.
    Manager().Start();
    // The refusal is checked at both levels: the command is greyed, and a direct call returns
    // false and says why on the message bar.
    EXPECT_FALSE(Frame().QueryCommand(CM_UNDO).IsEnabled());
    EXPECT_FALSE(Doc()->Undo());
    EXPECT_EQ(app->MessageBar()->GetText(), "Stop the ball to undo.");
    Manager().Stop();

    // A click that changes nothing (an empty tile erased) is no step.
    const std::string name = Doc()->UndoName();
    ClickCell(5, 5, MK_SHIFT);
    EXPECT_EQ(Doc()->UndoName(), name);
}

TEST_F(EditTest, PaintingFillsEveryCellThePointerCrossesAsOneStep)
{
    Start();
    Select(CM_TILE_ELBOW);
    ClickCell(4, 3);
    const int turned = Manager().TileAt(4, 3)->StartOrientation();
    const std::string start = Text();

    // A fast drag from (1, 3) to (8, 3) and on to (8, 6) leaves no gaps; (4, 3), already
    // an elbow, is not turned.
    Drag({1, 3}, {{8, 3}, {8, 6}});
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(TypeAt(x, 3), kElbowTile) << x;
    for (int y = 3; y <= 6; ++y)
        EXPECT_EQ(TypeAt(8, y), kElbowTile) << y;
    EXPECT_EQ(Manager().TileAt(4, 3)->StartOrientation(), turned);
    // This cell lies just inside the corner of the path, so it stays empty only if the stroke
    // follows both legs and does not cut across.
    EXPECT_EQ(TypeAt(7, 4), kEmptyTile);

    // The walls are painted too when crossed, and Shift erases.
    Drag({8, 6}, {{8, 8}}, MK_SHIFT);
    EXPECT_EQ(TypeAt(8, 8), kEmptyTile);
    EXPECT_EQ(TypeAt(8, 6), kEmptyTile);
    // The first undo takes back the erasing and returns the wall's block; the second takes back
    // the painted stroke and leaves just the elbow clicked at the beginning.
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(TypeAt(8, 8), kBlockTile);
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(Text(), start) << "one step for the whole stroke";

    // The start tile is placed by a click only.
    Select(CM_TILE_START);
    Drag({2, 2}, {{3, 2}, {4, 2}});
    // Only the cell where the button went down takes the start tile. Placing it also turns the old
    // start tile into a block, and both changes belong to one step, so a single undo restores both
    // cells.
    EXPECT_EQ(TypeAt(2, 2), kStartTile);
    EXPECT_EQ(TypeAt(3, 2), kEmptyTile);
    EXPECT_EQ(TypeAt(12, 1), kBlockTile) << "the old start tile became a block";
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(TypeAt(12, 1), kStartTile);
    EXPECT_EQ(TypeAt(2, 2), kEmptyTile);
}

TEST_F(EditTest, TheBallsOwnCellIsRefusedWhileItRolls)
{
    Start();
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva");
    Manager().Start();
    // No timer is fired in this test, so the ball stays in this cell while the edits are tried.
    const TCoordLong ball = Manager().GetBall()->Tile();
    const std::string cell = Doc()->Editor().CellText(ball.x, ball.y);
    Select(CM_TILE_BLOCK);
    // Cleared here so that the count below holds only the beep of the refused click.
    boxes.beeps.clear();
    ClickCell(ball.x, ball.y);
    EXPECT_EQ(Doc()->Editor().CellText(ball.x, ball.y), cell);
    EXPECT_EQ(boxes.beeps.size(), 1u);
    EXPECT_NE(app->MessageBar()->GetText().find("The ball is rolling in this tile"),
              std::string::npos);
    std::string why;
    EXPECT_FALSE(Doc()->CanEdit(ball.x, ball.y, why));
    // Every other cell is live as before, and a stroke goes round the ball's cell.
    const int x = ball.x > 1 ? ball.x - 1 : ball.x + 1;
    // The stroke begins beside the ball, on its left unless that would be column 0, and ends on
    // the ball's cell. With the ball in column 5 it goes from 4 to 5: the first cell changes, the
    // second is passed over.
    Drag({x, int(ball.y)}, {{int(ball.x), int(ball.y)}});
    EXPECT_EQ(TypeAt(x, ball.y), kBlockTile);
    EXPECT_EQ(Doc()->Editor().CellText(ball.x, ball.y), cell);
    Manager().Stop();
    EXPECT_TRUE(Doc()->CanEdit(ball.x, ball.y, why));
}

TEST(EditHistory, TheCapDropsTheOldestStepsAndTheSavedPlaceFollows)
{
    auto step = [](int i)
    {
        EditStep s;
        s.name = "step " + std::to_string(i);
        // A step carries 2,000 characters of cell text, so the hundred pushed below hold 200,000,
        // ten times the cap of 20,000, and the oldest have to go.
        s.cells.push_back({i, 0, std::string(1000, 'a'), std::string(1000, 'b')});
        return s;
    };
    EditHistory history(20000);
    history.Push(step(0));
    // The saved place lies just after step 0, near the old end of the history, where dropping
    // begins.
    history.MarkSaved();
    for (int i = 1; i < 100; ++i)
        history.Push(step(i));
    EXPECT_LE(history.Bytes(), 20000u);
    EXPECT_GE(history.Size(), 5u);
    EXPECT_EQ(history.UndoName(), "step 99");
    while (history.Undo())
        ;
    EXPECT_FALSE(history.AtSaved()) << "the saved place was dropped with the oldest steps";
    EXPECT_NE(history.RedoName(), "step 0");

    // Undo, then a new step: the undone steps go, and a saved place among them is gone.
    EditHistory short_;
    short_.Push(step(1));
    short_.Push(step(2));
    short_.MarkSaved();
    short_.Undo();
    // Step 3 takes the place of step 2, so two steps are held again, as when the place was saved.
    // An equal count must not pass for the saved place.
    short_.Push(step(3));
    EXPECT_FALSE(short_.CanRedo());
    EXPECT_FALSE(short_.AtSaved());
    short_.Undo();
    EXPECT_FALSE(short_.AtSaved());
    EXPECT_EQ(short_.RedoName(), "step 3");
    // Step 3 has just been undone, and pushing a real step would discard it. A step without
    // changes must leave it there to be redone.
    short_.Push(EditStep{});
    EXPECT_TRUE(short_.CanRedo()) << "an empty step is not a step";
}

TEST_F(EditTest, TheKeyboardMovesACursorPlacesTurnsAndChoosesTiles)
{
    Start();
    EXPECT_FALSE(View()->Tools().CursorShown());
    // "6" is the sixth button of the tile bar, the elbow; "]" the next, the double elbow.
    EXPECT_TRUE(View()->EvKeyDown('6', 0));
    EXPECT_EQ(Manager().CurrentTileType(), kElbowTile);
    EXPECT_EQ(Button(CM_TILE_ELBOW)->GetButtonState(), TButtonGadget::Down);
    View()->EvKeyDown(']', 0);
    EXPECT_EQ(Manager().CurrentTileType(), kDoubleElbowTile);
    // The bar's order here is bumper, elbow, double elbow, so two steps back from the double elbow
    // reach the bumper.
    View()->EvKeyDown('[', 0);
    View()->EvKeyDown('[', 0);
    EXPECT_EQ(Manager().CurrentTileType(), kBumperTile);
    View()->EvKeyDown('1', 0);
    View()->EvKeyDown('[', 0);
    EXPECT_EQ(Manager().CurrentTileType(), kWormHoleTile) << "round from the first to the last";
    View()->EvKeyDown('6', 0);

    // The cursor starts at (1, 1), hidden: the first key only shows it, and Space does not
    // change a cell nobody sees.
    const int hidden = TypeAt(1, 1);
    View()->EvKeyDown(VK_SPACE, 0);
    EXPECT_TRUE(View()->Tools().CursorShown());
    EXPECT_EQ(TypeAt(1, 1), hidden);
    EXPECT_FALSE(Doc()->CanUndo());
    EXPECT_EQ(View()->Tools().Cursor().x, 1);
    // It stops at the edges, and Space or Enter click its cell.
    View()->EvKeyDown(VK_RIGHT, 0);
    View()->EvKeyDown(VK_DOWN, 0);
    EXPECT_TRUE(View()->Tools().CursorShown());
    EXPECT_EQ(View()->Tools().Cursor().x, 2);
    EXPECT_EQ(View()->Tools().Cursor().y, 2);
    EXPECT_TRUE(View()->PaintPending());
    View()->EvKeyDown(VK_SPACE, 0);
    EXPECT_EQ(TypeAt(2, 2), kElbowTile);
    const int orientation = Manager().TileAt(2, 2)->StartOrientation();
    View()->EvKeyDown(VK_RETURN, 0);
    // A click on a cell that already holds the chosen tile turns it. There are four orientations,
    // so 3 is followed by 0.
    EXPECT_EQ(Manager().TileAt(2, 2)->StartOrientation(), (orientation + 1) % 4);
    EXPECT_EQ(UndoText(), "&Undo Turn Elbow");
    // Twenty presses are far more than the two columns to the edge; the rest must leave the cursor
    // at 0.
    for (int i = 0; i < 20; ++i)
        View()->EvKeyDown(VK_LEFT, 0);
    EXPECT_EQ(View()->Tools().Cursor().x, 0);
    EXPECT_FALSE(View()->EvKeyDown('x', 0)) << "other keys are left to the window";

    // Shift+F10 and the Menu key open the properties of the cursor's cell.
    int opened = 0;
    windows.onModal = [&](TDialog& d)
    {
        ++opened;
        // Cancelled, so that the box closes without changing the cell.
        d.HandleClicked(IDCANCEL);
    };
    View()->EvKeyDown(VK_F10, MK_SHIFT);
    View()->EvKeyDown(VK_APPS, 0);
    // Without Shift the view does not take F10, so the count stays at two.
    EXPECT_FALSE(View()->EvKeyDown(VK_F10, 0));
    windows.onModal = nullptr;
    EXPECT_EQ(opened, 2);
}

TEST_F(EditTest, TheSwitchesAreCheckableArenaMenuItemsWithKeys)
{
    Start();
    const auto popups = Frame().CurrentMenu().Popups();
    ASSERT_EQ(popups[2].title, "&Arena");
    std::vector<unsigned> ids;
    for (const auto& item : popups[2].items)
        ids.push_back(item.id);
    for (unsigned id : {unsigned(CM_GRAVITY), unsigned(CM_SOUND), unsigned(CM_TRAILS)})
    {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
        const int before = Frame().QueryCommand(id).Check();
        // The comparison with 1 - before needs a state of 0 or 1, so a negative one stops the test
        // here.
        ASSERT_GE(before, 0);
        Click(int(id));
        EXPECT_EQ(Frame().QueryCommand(id).Check(), 1 - before);
        // The button must agree with the menu: a switch that was unchecked before the click is
        // down after it.
        EXPECT_EQ(Button(int(id))->GetButtonState() == TButtonGadget::Down, before == 0);
        EXPECT_FALSE(Resources::Accelerator(id).empty());
    }
}

// Reset gives an arena without a start tile a new one: a step of its own, which Undo takes
// back, leaving the cell as it was.
TEST_F(EditTest, TheStartTileThatResetAddsIsAStepOfItsOwn)
{
    Start();
    // An elbow is put in the cell where Reset will add the start tile, so that undo has something
    // other than an empty tile to give back.
    const TCoordLong cell = Manager().DefaultStartCell();
    Select(CM_TILE_ELBOW);
    ClickCell(cell.x, cell.y);
    // The arena's own start tile erased with a Shift+click.
    const Arena* arena = Manager().GetArena();
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
            if (Manager().TileAt(x, y)->Type() == kStartTile)
                ClickCell(x, y, MK_SHIFT);
    ASSERT_EQ(Manager().GetStartTile(), nullptr);

    View()->EvCommand(CM_RESET);
    ASSERT_NE(Manager().GetStartTile(), nullptr);
    EXPECT_EQ(Manager().TileAt(cell.x, cell.y)->Type(), kStartTile);
    EXPECT_EQ(Doc()->UndoName(), "Add Start Tile");

    // This takes back only what Reset did. The start tile erased earlier belongs to a step before
    // it and stays gone.
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(Manager().TileAt(cell.x, cell.y)->Type(), kElbowTile);
    EXPECT_EQ(Manager().GetStartTile(), nullptr);
    ASSERT_TRUE(Doc()->Redo());
    EXPECT_EQ(Manager().TileAt(cell.x, cell.y)->Type(), kStartTile);
}
