/*
 * Checks how wormholes capture the ball, in what order they pass it on, and how that order
 * outlives clicks, saves and loads. The tests call Process on a tile directly rather than updating
 * the arena, so a captured ball makes exactly one hop and can be examined at once. Each arena
 * keeps a sequence of its own: placing a tile appends to it, a click moves the tile to the end,
 * and the last hole leads back to the first. Numbers written with the tiles carry that order
 * through a file, where the grid is stored column by column. The closing test follows the swirl
 * animation tick by tick.
 */
#include "tiles/WormHoleTile.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/EmptyTile.h"
#include "tiles/TileRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class WormHoleTest : public ::testing::Test
{
protected:
    RecordingWaveMix itsMix;
    QV_Sound itsSound;
    // Declared after itsSound and so destroyed before it: the manager and its tiles hold a pointer
    // to the sound for as long as they live.
    std::unique_ptr<ArenaManager> pItsManager =
        std::make_unique<ArenaManager>(13, 9, &itsSound, nullptr);
    // One entry per sound played, as "file channel", in playing order. Travel adds to it too, so
    // tests that compare the whole list process the ball themselves.
    std::vector<std::string> itsPlays;

    void SetUp() override
    {
        pItsManager->GravityOn(0);
        itsSound.Enable(1);
        itsSound.onPlay = [this](const char* file, int channel)
        { itsPlays.push_back(std::string(file) + " " + std::to_string(channel)); };
    }

    // A null `manager` means the fixture's arena. The tile passes to the manager with AddTile; the
    // returned pointer is only borrowed and ends with the tile, for instance when a load replaces
    // the grid.
    WormHoleTile* Place(long x, long y, ArenaManager* manager = nullptr)
    {
        manager = manager ? manager : pItsManager.get();
        auto* tile = new WormHoleTile(manager, &itsSound);
        manager->AddTile(x, y, tile);
        return tile;
    }
    /// The positions of `manager`'s wormholes in sequence order.
    static std::vector<TCoordLong> Sequence(ArenaManager* manager)
    {
        std::vector<TCoordLong> result;
        // NextWormHole gives null after the last hole, which ends the loop; only the ball's travel
        // wraps round to the first. The check inside is an EXPECT because ASSERT macros need a
        // function returning void.
        for (WormHoleTile* w = WormHoleTile::FirstWormHole(manager); w; w = w->NextWormHole())
        {
            EXPECT_EQ(w->GetSite(), manager);
            result.push_back(w->ArenaPosition());
        }
        return result;
    }
    /// Where a ball captured by `from` comes out.
    TCoordLong Travel(WormHoleTile* from)
    {
        // At rest on the centre the ball is surely within the radius, and reflection leaves it at
        // 5000, 5000. A hole with no partner returns its own position. The arena's ball is really
        // moved, so a test that needs it elsewhere must set it again.
        Ball& ball = *from->GetSite()->GetBall();
        ball.SetTile(from->ArenaPosition());
        ball.SetOffset(5000, 5000);
        ball.SetSpeed(0, 0);
        from->Process(&ball);
        return ball.Tile();
    }
};

struct CaptureCase
{
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    TCoord offset;
    bool captured;
};

// The limit is 1666 from the centre and is itself outside: 6666 - 5000 and 5000 - 3334 both give
// 1666 and are not captured, while 1665.99 is. The diagonal rows show that the distance is
// measured as a circle, not per axis.
const CaptureCase kCaptureCases[] = {
    {"Centre", {5000, 5000}, true},           {"JustInside", {6665.99, 5000}, true},
    {"ExactlyAtRadius", {6666, 5000}, false}, {"ExactlyAtRadiusAbove", {5000, 3334}, false},
    {"DiagonalInside", {6178, 6178}, true},   // 1665.97 from the centre
    {"DiagonalOutside", {6179, 6179}, false}, // 1667.38
};

// WormHoleTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WormHoleCapture : public WormHoleTest, public ::testing::WithParamInterface<CaptureCase>
{
};

TEST_P(WormHoleCapture, CapturesWithinTheRadius)
{
    const CaptureCase& c = GetParam();
    WormHoleTile* a = Place(3, 3);
    WormHoleTile* b = Place(8, 6);
    Ball& ball = *pItsManager->GetBall();
    ball.SetTile({3, 3});
    ball.SetOffset(c.offset.x, c.offset.y);
    ball.SetSpeed(0, 0);

    a->Process(&ball);

    if (c.captured)
    {
        EXPECT_EQ(ball.Tile(), b->ArenaPosition());
        // The ball comes out at the point opposite the one where it went in: 6665.99 across
        // becomes 3334.01. With no speed and no gravity nothing else shifts it.
        EXPECT_EQ(ball.Offset(), TCoord(10000 - c.offset.x, 10000 - c.offset.y));
        EXPECT_TRUE(a->Animating());
        EXPECT_TRUE(b->Animating());
        EXPECT_EQ(itsPlays, std::vector<std::string>(2, "WormHole.wav 2"));
    }
    else
    {
        EXPECT_EQ(ball.Tile(), a->ArenaPosition());
        EXPECT_EQ(ball.Offset(), c.offset);
        EXPECT_FALSE(a->Animating());
        EXPECT_TRUE(itsPlays.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Radius, WormHoleCapture, ::testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WormHoleTest, SingleWormHoleReflectsThroughItsOwnCentre)
{
    WormHoleTile* only = Place(4, 4);
    Ball& ball = *pItsManager->GetBall();
    ball.SetTile({4, 4});
    ball.SetOffset(6000, 5500);
    ball.SetSpeed(10, -20);

    only->Process(&ball);

    EXPECT_EQ(ball.Tile(), TCoordLong(4, 4));
    // The speed counts before the reflection: 10000 - (6000 + 10) = 3990 and 10000 - (5500 - 20) =
    // 4520. The speed itself is not reflected.
    EXPECT_EQ(ball.Offset(), TCoord(3990, 4520));
    EXPECT_EQ(ball.Speed(), TCoord(10, -20));
    EXPECT_TRUE(only->Animating());
    EXPECT_EQ(itsPlays, std::vector<std::string>(2, "WormHole.wav 2"));
}

TEST_F(WormHoleTest, SequenceFollowsPlacementAndClicks)
{
    // Placed A, B, C, out of grid order.
    WormHoleTile* a = Place(9, 2);
    WormHoleTile* b = Place(2, 7);
    WormHoleTile* c = Place(5, 1);
    EXPECT_EQ(Travel(a), b->ArenaPosition());
    EXPECT_EQ(Travel(b), c->ArenaPosition());
    EXPECT_EQ(Travel(c), a->ArenaPosition());
    // B stands in the leftmost column of the three, so counting in grid order would give 1; the 2
    // comes from its place in the sequence, counted from 1.
    EXPECT_EQ(b->GetListNumber(), 2);

    // Clicking B makes the order A, C, B.
    b->LButtonDown();
    EXPECT_EQ(
        Sequence(pItsManager.get()),
        (std::vector<TCoordLong>{a->ArenaPosition(), c->ArenaPosition(), b->ArenaPosition()}));
    EXPECT_EQ(b->GetListNumber(), 3);
    EXPECT_EQ(c->GetListNumber(), 2);
    EXPECT_EQ(Travel(a), c->ArenaPosition());
    EXPECT_EQ(Travel(b), a->ArenaPosition());

    // Placing another tile over C closes the sequence around it.
    pItsManager->AddTile(5, 1, new EmptyTile(pItsManager.get(), &itsSound));
    // From here on `c` no longer stands for a tile of the arena, so only A and B are asked.
    EXPECT_EQ(Sequence(pItsManager.get()),
              (std::vector<TCoordLong>{a->ArenaPosition(), b->ArenaPosition()}));
    EXPECT_EQ(Travel(a), b->ArenaPosition());
    EXPECT_EQ(Travel(b), a->ArenaPosition());
}

TEST_F(WormHoleTest, NumberAndSortRestoreASavedSequence)
{
    WormHoleTile* a = Place(9, 2);
    WormHoleTile* b = Place(2, 7);
    WormHoleTile* c = Place(5, 1);
    // Numbering comes before the tiles are saved, so that the records carry 1 for A, 2 for B and 3
    // for C.
    WormHoleTile::NumberWormHoles(pItsManager.get());
    TileRecord saved[3];
    for (int i = 0; WormHoleTile * w : {b, c, a}) // grid order: columns from the left
        w->SaveThySelf(saved[i++]);
    EXPECT_EQ(saved[0].integer, 2);
    EXPECT_EQ(saved[1].integer, 3);
    EXPECT_EQ(saved[2].integer, 1);
    a->LButtonDown(); // this arena now runs B, C, A

    // A second arena reads the three records in grid order, then sorts its sequence.
    ArenaManager other(13, 9, &itsSound, nullptr);
    const TCoordLong gridOrder[] = {b->ArenaPosition(), c->ArenaPosition(), a->ArenaPosition()};
    for (int i = 0; i < 3; ++i)
    {
        auto* w = new WormHoleTile(&other, &itsSound);
        w->LoadThySelf(saved[i]);
        other.AddTile(gridOrder[i].x, gridOrder[i].y, w);
    }
    // Tiles added one by one run in the order they were added, here B, C, A with the numbers 2, 3,
    // 1. The sort turns that into A, B, C.
    WormHoleTile::SortWormHoles(&other);

    EXPECT_EQ(Sequence(&other), (std::vector<TCoordLong>{a->ArenaPosition(), b->ArenaPosition(),
                                                         c->ArenaPosition()}));
    // The first arena keeps its own order and its own travel.
    EXPECT_EQ(
        Sequence(pItsManager.get()),
        (std::vector<TCoordLong>{b->ArenaPosition(), c->ArenaPosition(), a->ArenaPosition()}));
    EXPECT_EQ(Travel(a), b->ArenaPosition());
    EXPECT_EQ(a->GetListNumber(), 3);

    // Numbering counts each arena's wormholes on their own.
    WormHoleTile::NumberWormHoles(pItsManager.get());
    EXPECT_EQ(a->SequenceNumber(), 3);
    EXPECT_EQ(b->SequenceNumber(), 1);
}

TEST_F(WormHoleTest, SequenceSurvivesSavingAndLoadingTheArena)
{
    WormHoleTile* a = Place(9, 2);
    WormHoleTile* b = Place(2, 7);
    WormHoleTile* c = Place(5, 1);
    b->LButtonDown(); // A, C, B; the grid holds them as B, C, A
    // Kept as positions, not pointers: the successful load below deletes A, B and C, and the new
    // tiles can be compared only by where they stand.
    const std::vector<TCoordLong> sequence = {a->ArenaPosition(), c->ArenaPosition(),
                                              b->ArenaPosition()};
    std::ostringstream os;
    pItsManager->SaveThySelf(os);
    // The arena's own save numbers the wormholes first: no call to NumberWormHoles precedes it,
    // yet the click on B shows in the numbers.
    std::vector<int> written; // the wormhole records' numbers, in grid order
    std::istringstream lines(os.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(" 12 ", 0) == 0)
            written.push_back(std::stoi(line.substr(line.find_last_of(' '))));
    EXPECT_EQ(written, (std::vector<int>{3, 2, 1})); // B, C, A

    // A damaged file is refused and leaves the open arena's sequence alone.
    std::istringstream damaged(os.str().substr(0, os.str().size() / 2));
    // Half the text ends before the grid is complete. The failure is told through the stream's
    // state, and the old tiles must survive it, since `c` is used again below.
    pItsManager->LoadThySelf(damaged);
    EXPECT_TRUE(damaged.fail());
    EXPECT_EQ(Sequence(pItsManager.get()), sequence);
    EXPECT_EQ(Travel(c), b->ArenaPosition());

    std::istringstream is(os.str());
    pItsManager->LoadThySelf(is);
    ASSERT_FALSE(is.fail()) << pItsManager->LastLoadError();
    // Only the three read are left: the old ones left the sequence as they were deleted.
    EXPECT_EQ(Sequence(pItsManager.get()), sequence);

    // And once more, from the numbers the loaded arena writes.
    std::ostringstream again;
    pItsManager->SaveThySelf(again);
    EXPECT_EQ(again.str(), os.str());
}

TEST_F(WormHoleTest, DestroyedArenaLeavesNoWormHoleBehind)
{
    WormHoleTile* a = Place(3, 3);
    {
        ArenaManager other(13, 9, &itsSound, nullptr);
        WormHoleTile* x = Place(3, 3, &other); // same position, other arena
        Place(6, 6, &other);
        // Were the two arenas' holes in one sequence, A would send the ball on to another hole
        // instead of back to itself.
        EXPECT_EQ(Travel(a), a->ArenaPosition());
        EXPECT_EQ(Travel(x), TCoordLong(6, 6));
        EXPECT_EQ(x->GetListNumber(), 1);
    }
    EXPECT_EQ(WormHoleTile::FirstWormHole(pItsManager.get()), a);
    EXPECT_EQ(a->NextWormHole(), nullptr);
    EXPECT_EQ(a->Destination(), a);
}

TEST_F(WormHoleTest, AWormHoleWithoutAnArenaJoinsNoSequence)
{
    WormHoleTile alone(nullptr, &itsSound);
    EXPECT_EQ(alone.GetListNumber(), 0);
    EXPECT_EQ(alone.Destination(), &alone);
    alone.LButtonDown(); // still none to join
    EXPECT_EQ(alone.GetListNumber(), 0);
}

TEST_F(WormHoleTest, SortKeepsFileOrderAmongEqualNumbers)
{
    ArenaManager other(13, 9, &itsSound, nullptr);
    // Placed in columns 1 to 5. Sorted, the two -2s come first (columns 2, 5), then 0 (column 4),
    // then the 5s (columns 1, 3); negative numbers are ordered like the rest.
    const int numbers[] = {5, -2, 5, 0, -2};
    for (int i = 0; i < 5; ++i)
    {
        auto* w = new WormHoleTile(&other, &itsSound);
        TileRecord record;
        record.integer = std::int16_t(numbers[i]);
        w->LoadThySelf(record);
        other.AddTile(i + 1, 1, w);
    }
    WormHoleTile::SortWormHoles(&other);
    EXPECT_EQ(Sequence(&other), (std::vector<TCoordLong>{{2, 1}, {5, 1}, {4, 1}, {1, 1}, {3, 1}}));
}

// An arena read from a file runs its wormholes in the order of their numbers, those of equal
// numbers in the file's column order; a save numbers them afresh in that order, so the
// sequence comes back from the file unchanged.
TEST_F(WormHoleTest, ShuffledNumbersGiveTheSequenceOfAStableSort)
{
    const int side = 40;
    // The seed is fixed, but uniform_int_distribution may give other values with another standard
    // library. The expected order is built from the same draws, so the test does not depend on
    // them.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(-3, 40000);
    std::string file = std::to_string(side) + " " + std::to_string(side) + "\n";
    struct Hole
    {
        int number;
        TCoordLong at;
    };
    std::vector<Hole> expected;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
        {
            // This cell and the fifth of the grid below hold other tiles, which leaves 1600 - 1 -
            // 320 = 1279 wormholes with gaps between them.
            if (x == 12 && y == 1)
            {
                file += "\n 6 3 0 370";
                continue;
            }
            if ((x * 7 + y * 3) % 5 == 0)
            {
                file += "\n 2 0 0";
                continue;
            }
            // Numbers repeat, run below 1 and beyond 16 bits (read as 32767).
            const int number = random() % 4 == 0 ? int(random() % 5) : pick(random);
            file += "\n 12 0 0 " + std::to_string(number);
            // Capped before the sort, as the load does it: 33000 and 40000 both count as 32767 and
            // so keep their column order, which sorting the raw numbers would not show.
            expected.push_back({std::min(number, 32767), {x, y}});
        }
    file += "\n0";
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Hole& a, const Hole& b) { return a.number < b.number; });
    std::vector<TCoordLong> order;
    for (const Hole& h : expected)
        order.push_back(h.at);

    std::istringstream is(file);
    // The manager was made 13 by 9 and takes the 40 by 40 of the file's first line. The load also
    // sorts the sequence, with no separate call to SortWormHoles.
    pItsManager->LoadThySelf(is);
    ASSERT_FALSE(is.fail()) << pItsManager->LastLoadError();
    EXPECT_EQ(Sequence(pItsManager.get()), order);
    auto* first = static_cast<WormHoleTile*>(pItsManager->TileAt(order[0].x, order[0].y));
    auto* last = static_cast<WormHoleTile*>(pItsManager->TileAt(order.back().x, order.back().y));
    EXPECT_EQ(Travel(first), order[1]);
    EXPECT_EQ(Travel(last), order[0]);
    EXPECT_EQ(last->GetListNumber(), int(order.size()));

    std::ostringstream saved;
    pItsManager->SaveThySelf(saved);
    ArenaManager other(13, 9, &itsSound, nullptr);
    std::istringstream again(saved.str());
    other.LoadThySelf(again);
    ASSERT_FALSE(again.fail()) << other.LastLoadError();
    EXPECT_EQ(Sequence(&other), order);
}

} // namespace

#include "ArenaFixture.h"
#include "ball/QVFuncs.h"

#include <cstdio>

namespace
{
TEST(WormHoleSwirl, RunsOneTwoThreeTwoFourTimesThenStops)
{
    // If even one of these files cannot be opened, the test is skipped rather than failed.
    for (const char* name :
         {"backgrou.bmp", "ball8.bmp", "ball1.bmp", "WormHo18.bmp", "WormHo11.bmp", "WormHo28.bmp",
          "WormHo21.bmp", "WormHo38.bmp", "WormHo31.bmp"})
    {
        FILE* file = std::fopen(QVFuncs::FindBesideExe(name).c_str(), "rb");
        if (!file)
            GTEST_SKIP() << "the wormhole's pictures are not beside the test program";
        std::fclose(file);
    }
    ArenaFixture f;
    f.Build({"# # # #", "# . W #", "# . S0 #", "# # # #"});
    auto* hole = static_cast<WormHoleTile*>(f.At(2, 1));
    hole->RunAnimation();
    std::vector<int> frames;
    // Four rounds of 1, 2, 3, 2 take 16 ticks; the 17th brings frame 1 back and ends the swirl.
    // Animating is therefore still true before that last tick and false after it.
    for (int tick = 0; tick < 17; ++tick)
    {
        EXPECT_TRUE(hole->Animating()) << "tick " << tick;
        hole->Timer();
        frames.push_back(hole->ImageID());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 2, 3, 2, 1, 2, 3, 2, 1, 2, 3, 2, 1}));
    EXPECT_FALSE(hole->Animating());
    hole->Timer();
    EXPECT_EQ(hole->ImageID(), 1);

    // A reset stops a running swirl.
    hole->RunAnimation();
    // One tick in, most of the swirl is still to run, so it is the reset that ends it.
    hole->Timer();
    f.manager->Reset();
    EXPECT_FALSE(hole->Animating());
    EXPECT_EQ(hole->ImageID(), 1);
}
} // namespace
