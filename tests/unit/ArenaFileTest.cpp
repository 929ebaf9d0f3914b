/*
 * Checks the text form of an arena: what ArenaFile writes byte for byte, and that reading it gives
 * the same arena back. Most tests save the fixture's arena or edit its text with WithCell, read it
 * through ReadOk and then compare the tiles or the text written again. Format gives CR LF line
 * ends and Text the same content with LF, which is what the line helpers work on. A read can put
 * other tiles in the arena, so tile pointers are fetched again after it. The last two tests cover
 * TypesIn and SizeIn, which look into a file's bytes without an arena.
 */
#include "ArenaFileFixture.h"

#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "tiles/StartTile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#if __has_include("tiles/WormHoleTile.h")
#include "tiles/WormHoleTile.h"
#endif

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

using ArenaFileFormat = ArenaFileFixture;

TEST_F(ArenaFileFormat, NewArenaIsWrittenByteForByte)
{
    // Stamp, size, an empty line, 117 cells in column order, the gravity digit last.
    std::string expected = "19970705\r\n13 9\r\n";
    // The line end belongs in front of each record, not behind it. Together with the line end
    // after the size it makes the empty third line, and the last record is followed directly by
    // the line end of the gravity digit.
    const std::string block = "\r\n 3 0 0";
    const std::string empty = "\r\n 2 0 0";
    for (int y = 0; y < 9; ++y)
        expected += block;
    // Columns 1 to 11 have a block at the top and the bottom and seven empty cells between. With
    // nine blocks in column 0 and nine cells in column 12 that makes 9 + 99 + 9 = 117.
    for (int x = 1; x <= 11; ++x)
    {
        expected += block;
        for (int y = 1; y <= 7; ++y)
            expected += empty;
        expected += block;
    }
    // Column 12 holds the start tile in row 1: orientation 3, rotation mode 0, speed 370.
    expected += block + "\r\n 6 3 0 370";
    for (int y = 2; y < 9; ++y)
        expected += block;
    expected += "\r\n1";

    EXPECT_EQ(ArenaFile::Format(itsManager, ""), expected);
    // Taking out the carriage returns turns the expected Format text into the expected Text
    // result, so the two writers are held to the same content.
    std::erase(expected, '\r');
    EXPECT_EQ(ArenaFile::Text(itsManager, ""), expected);
}

TEST_F(ArenaFileFormat, NewArenaReadsBackAsItWas)
{
    const std::string saved = ArenaFile::Format(itsManager, "");
    // The arena is changed after saving, so the checks below can pass only if the values come from
    // the file.
    itsManager.GravityOn(0);
    itsManager.AddTile(3, 3, itsManager.NewTile(kBlockTile));

    EXPECT_EQ(ReadOk(saved), "");
    EXPECT_EQ(ArenaFile::Format(itsManager, ""), saved);
    EXPECT_EQ(itsManager.GravityOn(), 1);
    Arena* arena = itsManager.GetArena();
    ASSERT_EQ(arena->Width(), 13);
    ASSERT_EQ(arena->Height(), 9);
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 9; ++y)
        {
            Tile* tile = arena->GetTile(x, y);
            ASSERT_NE(tile, nullptr);
            // The record has one orientation, so after a load the current one must equal the start
            // one.
            EXPECT_EQ(tile->CurrentOrientation(), tile->StartOrientation());
            EXPECT_EQ(tile->ArenaPosition().x, x);
            EXPECT_EQ(tile->ArenaPosition().y, y);
        }
    Tile* start = arena->GetTile(12, 1);
    ASSERT_EQ(start->Type(), kStartTile);
    EXPECT_EQ(start->StartOrientation(), 3);
    EXPECT_EQ(static_cast<StartTile*>(start)->StartSpeed(), 370.0);
    // Reading also puts the ball on the start tile, at rest.
    EXPECT_EQ(itsManager.GetBall()->Tile().x, 12);
    EXPECT_EQ(itsManager.GetBall()->Tile().y, 1);
    EXPECT_EQ(itsManager.GetBall()->Speed().x, 0.0);
    EXPECT_EQ(itsManager.GetBall()->Speed().y, 0.0);
}

// A real is written in the %g form with the fewest significant digits from 6 up to 17 that
// read back as the same double: what 6 digits hold keeps its six-digit form.
TEST_F(ArenaFileFormat, RealsAreWrittenWithTheFewestDigitsThatHoldThem)
{
    struct Case
    {
        double speed;
        const char* written;
    };
    // In %g the precision also decides the notation. 1500000 needs no more than 6 digits, and with
    // precision 6 it takes the exponent form; 1234567 needs 7 digits, and with precision 7 it is
    // written plainly. 5e-324, the smallest double, reads back correctly from six digits although
    // they look different, while 0.1 + 0.2 needs all 17.
    const Case cases[] = {
        {370.0, "370"},
        {1111.11, "1111.11"},
        {180000.0, "180000"},
        {1500000.0, "1.5e+06"},
        {-2.5, "-2.5"},
        {0.000012345, "1.2345e-05"},
        {-0.0, "-0"},
        {1234567.0, "1234567"},
        {1111.111, "1111.111"},
        {0.000012345678, "1.2345678e-05"},
        {2.5 * 10000 / 54, "462.962962962963"}, // 2.5 tiles per second as typed
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {1e300 * 1.7, "1.7e+300"},
        {5e-324, "4.94066e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
    };
    auto* start = static_cast<StartTile*>(itsManager.GetStartTile());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        start->StartSpeed(c.speed);
        const std::string text = Text(itsManager);
        // The start cell (12, 1) has index 3 + 108 + 1 = 112 when lines are counted from 0.
        EXPECT_EQ(Lines(text).at(3 + 12 * 9 + 1), std::string(" 6 3 0 ") + c.written);
        // A speed the properties dialog would never set is written as it is but refused on
        // reading: the writer's form is all such a case shows.
        if (!TileKinds::Of(kStartTile).file.InRange(0, c.speed))
        {
            std::string notes;
            std::string whyNot;
            EXPECT_FALSE(Read(text, notes, whyNot));
            EXPECT_NE(whyNot.find("start speeds are 0 to 1144.33"), std::string::npos) << whyNot;
            // Fetched again even after a refusal, so the loop does not rely on the old pointer.
            start = static_cast<StartTile*>(itsManager.GetStartTile());
            continue;
        }
        ReadOk(text);
        start = static_cast<StartTile*>(itsManager.GetStartTile());
        // 0.0 and -0.0 compare equal, so the sign of a zero has to be checked separately.
        EXPECT_EQ(std::signbit(start->StartSpeed()), std::signbit(c.speed));
        EXPECT_EQ(start->StartSpeed(), c.speed);
    }
}

// Every value the property dialogs make from what the player types (two decimals, as they
// show them; the start speed with three) is read back from the file as the same double.
TEST_F(ArenaFileFormat, EveryValueADialogMakesSurvivesSaveAndLoad)
{
    // Makes the double a player's typing gives by printing the decimal text and parsing it, which
    // can differ from dividing an integer. With scale 1000 `hundredths` counts thousandths:
    // typed(5999, 1000) is "5.999". The sign is printed separately because -50 / 100 is 0 in
    // integers and "-0.50" would lose it.
    auto typed = [](int hundredths, int scale)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%s%d.%0*d", hundredths < 0 ? "-" : "",
                      std::abs(hundredths) / scale, scale == 1000 ? 3 : 2,
                      std::abs(hundredths) % scale);
        return std::strtod(text, nullptr);
    };
    std::vector<std::pair<int, std::vector<double>>> values; // type, its reals in order
    for (int i = 0; i <= 10000; ++i)
    {
        // Runs from 0.00 to 100.00 percent of 925; for example i = 1234 is 12.34 percent, a power
        // of 114.145.
        const double power = typed(i, 100) * 925.0 / 100.0; // booster and bumper percent
        values.push_back({kStraightTile, {power}});
        values.push_back({kBumperTile, {power}});
    }
    // The remainder takes the range through 0.00 to 18.00 tiles in steps of 0.01 again and again
    // while the strength runs once from -100 to 100 percent.
    for (int i = -10000; i <= 10000; ++i) // strength percent, range 0 to 18 tiles
        values.push_back({kGravityTile,
                          {typed(i, 100) * 50.0 / 100.0,
                           QVFuncs::TileUnitsToOffsetUnits(typed((i + 10000) % 1801, 100))}});
    for (int i = 0; i <= 5999; ++i) // start speed in tiles per second
        values.push_back({kStartTile, {QVFuncs::TilesPerSecToOffsetsPerUpdate(typed(i, 1000))}});

    // The lists hold 20002 powers, 20001 gravity tiles and 6000 start speeds, 46003 in all, and
    // 220 × 220 gives 48400 cells. A longer list needs a larger side, up to the 512 the reader
    // accepts.
    const int side = 220;
    ASSERT_LE(values.size(), std::size_t(side * side));
    ArenaManager written(side, side, &itsSound, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        Tile* tile = written.NewTile(values[i].first);
        TileRecord record;
        // Saving first fills the record with the new tile's own orientation and rotation mode.
        // Only the reals are then replaced, and loading the record back sets them the same way for
        // every kind.
        tile->SaveThySelf(record);
        for (std::size_t r = 0; r < values[i].second.size(); ++r)
            record.reals[r] = values[i].second[r];
        tile->LoadThySelf(record);
        // Value i goes to column i / 220, row i % 220, so value 221 lands in cell (1, 1). The
        // check after reading finds it by the same sum.
        written.AddTile(long(i) / side, long(i) % side, tile);
    }
    const std::string file = ArenaFile::Format(written, "");
    ReadOk(file);
    // The read turned the fixture's 13 × 9 arena into one of 220 × 220. Equal text shows that
    // nothing changed on the way, and the loop below compares the doubles themselves.
    EXPECT_EQ(ArenaFile::Format(itsManager, ""), file);
    int sixDigits = 0;
    int reals = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        Tile* tile = itsManager.GetArena()->GetTile(long(i) / side, long(i) % side);
        ASSERT_EQ(tile->Type(), values[i].first);
        TileRecord record;
        tile->SaveThySelf(record);
        for (std::size_t r = 0; r < values[i].second.size(); ++r)
        {
            ASSERT_EQ(record.reals[r], values[i].second[r]) << "cell " << i;
            char six[32];
            std::snprintf(six, sizeof six, "%g", values[i].second[r]);
            // Adds 1 when the six-digit form reads back as the very same double.
            sixDigits += std::strtod(six, nullptr) == values[i].second[r];
            ++reals;
        }
    }
    // Both kinds are there: values that six digits hold and values that need more.
    EXPECT_GT(sixDigits, reals / 4);
    // At least about a quarter of the values must fall on each side, otherwise the test would
    // hardly exercise one of the two written forms.
    EXPECT_LT(sixDigits, reals - reals / 4);
}

/// One cell record per tile kind, with values other than a new tile's. Reading the file
/// and writing it again must give it back unchanged.
struct KindCase
{
    int type;
    // Written without the leading space, which WithCell adds.
    const char* record;
};

class ArenaFileKinds : public ArenaFileFixture, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(ArenaFileKinds, EveryKindSurvivesARoundTrip)
{
    const KindCase& kind = GetParam();
    std::string text = WithCell(Text(itsManager), 12, 1, "6 1 2 555.5");
    text = WithCell(text, 4, 5, kind.record);

    ReadOk(text);
    Tile* tile = itsManager.GetArena()->GetTile(4, 5);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Type(), kind.type);
    // The orientation is the single digit after the type and one space. For "10 1 2" the type has
    // two characters, so index 3 holds the '1'.
    EXPECT_EQ(tile->StartOrientation(), kind.record[std::to_string(kind.type).size() + 1] - '0');
    EXPECT_EQ(tile->CurrentOrientation(), tile->StartOrientation());
    const std::string saved = Text(itsManager);
    EXPECT_EQ(saved, text);
    EXPECT_EQ(Lines(saved).at(2), "");
}

// Kinds whose header is not in the source tree drop out of the table, so the test still builds
// without them. A record must be spelled just as the writer spells it, since the texts are
// compared. The wormhole has sequence number 1 because a read numbers wormholes afresh from 1, and
// a lone one with another number would not come back unchanged.
const KindCase kKinds[] = {
    {kEmptyTile, "2 1 3"},
    {kBlockTile, "3 2 1"},
    {kStartTile, "6 2 3 12.75"},
    {kFinishTile, "7 3 2"},
#if __has_include("tiles/ElbowTile.h")
    {kElbowTile, "4 1 1"},
#endif
#if __has_include("tiles/StraightTile.h")
    {kStraightTile, "5 3 2 42.5"},
#endif
#if __has_include("tiles/GravityTile.h")
    {kGravityTile, "8 2 1 -3.25 45000"},
#endif
#if __has_include("tiles/TeeTile.h")
    {kTeeTile, "9 2 3"},
#endif
#if __has_include("tiles/CrossTile.h")
    {kCrossTile, "10 1 2"},
#endif
#if __has_include("tiles/BumperTile.h")
    {kBumperTile, "11 3 1 87.654"},
#endif
#if __has_include("tiles/WormHoleTile.h")
    {kWormHoleTile, "12 1 3 1"},
#endif
#if __has_include("tiles/DoubleElbowTile.h")
    {kDoubleElbowTile, "13 3 3"},
#endif
#if __has_include("tiles/RampUpTile.h")
    {kRampUpTile, "14 2 2"},
#endif
#if __has_include("tiles/RampDownTile.h")
    {kRampDownTile, "15 1 1"},
#endif
};

// Names each test after its type number, such as Type12. GoogleTest needs these names to be
// unique, so a type may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(AllKinds, ArenaFileKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST_F(ArenaFileFormat, RotationModeAndOrientationAreRead)
{
    // Orientation 2 and rotation mode 3 differ, so a reader that swaps the two fields is caught.
    ReadOk(WithCell(Text(itsManager), 2, 3, "3 2 3"));
    Tile* tile = itsManager.GetArena()->GetTile(2, 3);
    EXPECT_EQ(tile->StartOrientation(), 2);
    EXPECT_EQ(tile->CurrentOrientation(), 2);
    EXPECT_EQ(tile->RotationMode(), 3);
}

TEST_F(ArenaFileFormat, GridOfAnotherSizeReplacesTheArena)
{
    // Three columns of two cells, listed column by column: the third record is cell (1, 0), the
    // start, and the sixth is cell (2, 1), the finish.
    const std::string text = "5\n3 2\n\n 3 0 0\n 3 0 0\n 6 1 0 100\n 2 0 0\n 3 0 1\n 7 2 0\n0";
    ReadOk(text);
    EXPECT_EQ(itsManager.GetArena()->Width(), 3);
    EXPECT_EQ(itsManager.GetArena()->Height(), 2);
    EXPECT_EQ(itsManager.GravityOn(), 0);
    EXPECT_EQ(itsManager.GetArena()->GetTile(1, 0)->Type(), kStartTile);
    EXPECT_EQ(itsManager.GetArena()->GetTile(2, 1)->Type(), kFinishTile);
    EXPECT_EQ(itsManager.GetBall()->Tile().x, 1);
    EXPECT_EQ(itsManager.GetBall()->Tile().y, 0);
    // The stamp "5" is accepted but not kept: saving writes the usual stamp, and the rest of the
    // text is unchanged.
    EXPECT_EQ(Text(itsManager), "19970705" + text.substr(1));
}

#if __has_include("tiles/WormHoleTile.h")
TEST_F(ArenaFileFormat, WormholeSequenceSurvivesInAnotherGridOrder)
{
    // Placed so that the sequence runs against the column order of the file.
    const TCoordLong places[] = {{9, 6}, {2, 2}, {5, 7}, {5, 1}};
    // Wormholes are numbered in the order they are added. Column order meets (2, 2), (5, 1), (5,
    // 7), (9, 6), so the file lists the numbers 2, 4, 3, 1. A reader that numbered them as it met
    // them would give 1, 2, 3, 4 instead.
    for (const TCoordLong& p : places)
        itsManager.AddTile(p.x, p.y, itsManager.NewTile(kWormHoleTile));
    const std::string saved = ArenaFile::Format(itsManager, "");

    // A second manager starts without wormholes, so the numbers found in it come from the file
    // alone.
    ArenaManager other(13, 9, &itsSound, nullptr);
    std::istringstream is(saved);
    std::string notes, whyNot;
    ASSERT_TRUE(ArenaFile::Read(is, other, notes, whyNot)) << whyNot;
    for (int i = 0; i < 4; ++i)
    {
        auto* hole =
            dynamic_cast<WormHoleTile*>(other.GetArena()->GetTile(places[i].x, places[i].y));
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->GetListNumber(), i + 1) << "wormhole placed " << i + 1 << ". ";
    }
    EXPECT_EQ(ArenaFile::Format(other, ""), saved);
}

TEST_F(ArenaFileFormat, SequenceNumberOutsideSixteenBitsSaturates)
{
    std::string text = WithCell(Text(itsManager), 3, 3, "12 0 0 70000");
    text = WithCell(text, 3, 4, "12 0 0 -70000");
    ReadOk(text);
    auto* high = dynamic_cast<WormHoleTile*>(itsManager.GetArena()->GetTile(3, 3));
    auto* low = dynamic_cast<WormHoleTile*>(itsManager.GetArena()->GetTile(3, 4));
    ASSERT_TRUE(high && low);
    // After the read the wormholes are numbered from 1 in the order of their file numbers. The one
    // with -70000 gets 1 although its cell comes later in the file.
    EXPECT_EQ(low->GetListNumber(), 1);
    EXPECT_EQ(high->GetListNumber(), 2);
}
#endif

TEST_F(ArenaFileFormat, NotesAreWrittenAfterOneLineEndAndReadBack)
{
    struct Case
    {
        const char* notes;
        const char* tail; // the file after the gravity digit
        const char* readAs;
    };
    // The writer turns each LF into CR LF and leaves a CR already in the notes alone, so "a\r\n"
    // becomes "a\r\r\n". The reader drops every CR, which brings back plain LF. Only the first
    // line end after the gravity digit is taken off, so notes that begin with a line break keep
    // it, and empty notes add nothing to the file.
    const Case cases[] = {
        {"", "", ""},
        {"Roll it gently.", "\r\nRoll it gently.", "Roll it gently."},
        {"23 ways to win", "\r\n23 ways to win", "23 ways to win"},
        {"a\r\nb\r\n", "\r\na\r\r\nb\r\r\n", "a\nb\n"},
        {"\nleading line break", "\r\n\r\nleading line break", "\nleading line break"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.notes);
        const std::string file = ArenaFile::Format(itsManager, c.notes);
        const std::string grid = ArenaFile::Format(itsManager, "");
        ASSERT_EQ(file.substr(0, grid.size()), grid);
        EXPECT_EQ(file.substr(grid.size()), c.tail);
        EXPECT_EQ(ReadOk(file), c.readAs);
    }
}

TEST_F(ArenaFileFormat, FilesWithoutTheLineEndBeforeTheNotesReadAsBefore)
{
    const std::string grid = Text(itsManager);
    // Switched off first, so that the switch found on afterwards must have been set by the file.
    itsManager.GravityOn(0);
    // Digits at the head of the notes run into the gravity number, which keeps it on.
    EXPECT_EQ(ReadOk(grid + "23 ways to win"), " ways to win");
    EXPECT_EQ(itsManager.GravityOn(), 1);
    itsManager.GravityOn(0);
    // The digits join to 199999999999, far beyond 16 bits, and the switch must still come out as
    // on.
    EXPECT_EQ(ReadOk(grid + "99999999999 ways"), " ways");
    EXPECT_EQ(itsManager.GravityOn(), 1);
    EXPECT_EQ(ReadOk(grid.substr(0, grid.size() - 1) + "0Plain notes"), "Plain notes");
    EXPECT_EQ(itsManager.GravityOn(), 0);
    // Only a line end is skipped after the gravity number; a space there belongs to the notes.
    EXPECT_EQ(ReadOk(grid + " two spaces"), " two spaces");
}

// The gravity switch keeps the number read (saturated to 16 bits) and writes it back, so
// the digits of old notes that ran into it are not lost; any number but 0 is on.
TEST_F(ArenaFileFormat, GravitySwitchKeepsTheNumberRead)
{
    const std::string grid = Text(itsManager);
    // The grid without its last digit, so that each case can put its own gravity number there.
    const std::string cells = grid.substr(0, grid.size() - 1);
    struct Case
    {
        const char* read;
        const char* written;
        int on;
    };
    for (const Case& c : {Case{"0", "0", 0}, Case{"1", "1", 1}, Case{"142", "142", 1},
                          Case{"32767", "32767", 1}, Case{"-1", "-1", 1}, Case{"99999", "32767", 1},
                          Case{"-40000", "-32768", 1}, Case{"0000", "0", 0}})
    {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(ReadOk(cells + c.read + "\nnotes"), "notes");
        EXPECT_EQ(itsManager.GravityOn(), c.on);
        EXPECT_EQ(Text(itsManager, "notes"), cells + c.written + "\nnotes");
        // Reading the written form again must give the same number and notes, so repeated saves do
        // not change the file further.
        EXPECT_EQ(ReadOk(Text(itsManager, "notes")), "notes");
        EXPECT_EQ(Text(itsManager), cells + c.written);
    }
    // An old file whose notes begin with digits keeps them through a save.
    EXPECT_EQ(ReadOk(cells + "123 ways to win"), " ways to win");
    EXPECT_EQ(Text(itsManager, " ways to win"), cells + "123\n ways to win");
    // The gravity button sets the switch to 0 or 1.
    itsManager.GravityOn(itsManager.GravityOn() == 0 ? 1 : 0);
    // The switch was on with 123, so pressing the button sets 0, and the number kept from the file
    // is gone from the next save.
    EXPECT_EQ(Text(itsManager), cells + "0");
}

TEST_F(ArenaFileFormat, NotesStopAtNulAndAtTheirLimit)
{
    const std::string grid = Text(itsManager);
    // The NUL is added as a string of length 1 because a literal would end at it.
    EXPECT_EQ(ReadOk(grid + "\nbefore" + std::string(1, '\0') + "after"), "before");

    const std::string longest(ArenaFile::kMaxNotesLength, 'n');
    EXPECT_EQ(ReadOk(ArenaFile::Format(itsManager, longest)), longest);
    // Notes one or more characters over the limit are cut, not refused, and notes of exactly the
    // limit come back whole.
    EXPECT_EQ(ReadOk(grid + "\n" + longest + "cut"), longest);
}

TEST_F(ArenaFileFormat, VersionStampIsNotChecked)
{
    std::string text = Text(itsManager);
    itsManager.GravityOn(0);
    // substr(8) is everything after the eight-digit stamp. The stamp has to be a number, but
    // neither its value nor its size matters: the second one would not fit in 64 bits.
    ReadOk("0" + text.substr(8));
    EXPECT_EQ(itsManager.GravityOn(), 1);
    ReadOk("-123456789012345678901234567890" + text.substr(8));
    EXPECT_EQ(Text(itsManager), text);
}

TEST_F(ArenaFileFormat, WriteReportsAFailingStream)
{
    std::ostringstream good;
    std::string whyNot;
    ASSERT_TRUE(ArenaFile::Write(good, itsManager, "notes", whyNot));
    EXPECT_EQ(good.str(), ArenaFile::Format(itsManager, "notes"));

    // A stream without a buffer is in a failed state from the start, so no write to it can
    // succeed.
    std::ostream broken(nullptr);
    EXPECT_FALSE(ArenaFile::Write(broken, itsManager, "notes", whyNot));
    EXPECT_FALSE(whyNot.empty());
}

/// Makes a locale with a decimal comma the process's locale, C and C++, for its lifetime.
class CommaLocale
{
public:
    CommaLocale()
    {
        const char* name = "de_DE.UTF-8";
        // An installed locale is used as it is; the folder and LOCPATH come into play only without
        // one. Each early return leaves itsActive false, which the test turns into a skip.
        if (!Usable(name))
        {
            // Not installed on this machine: build it where only this process looks.
            itsFolder = std::filesystem::temp_directory_path() / "quorvin-locales";
            std::filesystem::create_directories(itsFolder);
            // The result of localedef is not trusted alone: the folder is looked for before the
            // call, so an earlier run's locale is reused, and again after a failure, in case it is
            // there all the same.
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + (itsFolder / name).string() + "' >/dev/null 2>&1";
            if (!std::filesystem::exists(itsFolder / name) && std::system(command.c_str()) != 0 &&
                !std::filesystem::exists(itsFolder / name))
                return;
            setenv("LOCPATH", itsFolder.c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
            // The C library keeps its copy of LOCPATH's folder list for good.
            __lsan_disable();
            itsLeakCheckOff = true;
#endif
            if (!Usable(name))
                return;
        }
        // Copied into a string at once, because the next setlocale call may overwrite the text
        // this pointer refers to.
        itsOldC = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, name);
        itsOldCpp = std::locale::global(std::locale(name));
        itsActive = true;
    }
    ~CommaLocale()
    {
        if (itsActive)
        {
            // The C++ locale goes back first. Setting a named global C++ locale also sets the C
            // locale, so the saved C name must be applied last to hold.
            std::locale::global(itsOldCpp);
            std::setlocale(LC_ALL, itsOldC.c_str());
        }
        if (!itsFolder.empty())
            unsetenv("LOCPATH");
#if defined(__SANITIZE_ADDRESS__)
        // Each __lsan_disable needs its own __lsan_enable, hence the flag. Without it leaks would
        // go unreported for the rest of the thread.
        if (itsLeakCheckOff)
            __lsan_enable();
#endif
    }
    bool Active() const
    {
        return itsActive;
    }

private:
    // The std::locale constructor throws when the name is unknown. The decimal point is checked as
    // well, since a locale that writes a dot would prove nothing here.
    static bool Usable(const char* name)
    {
        try
        {
            std::locale probe(name);
            return std::use_facet<std::numpunct<char>>(probe).decimal_point() == ',';
        }
        catch (const std::exception&)
        {
            return false;
        }
    }

    bool itsActive = false;
#if defined(__SANITIZE_ADDRESS__)
    bool itsLeakCheckOff = false;
#endif
    std::string itsOldC;
    std::locale itsOldCpp;
    std::filesystem::path itsFolder;
};

TEST_F(ArenaFileFormat, NumbersAreTheSameInEveryLocale)
{
    auto* start = static_cast<StartTile*>(itsManager.GetStartTile());
    start->StartSpeed(1111.111);
    // Written before the switch, as the text that both writing and reading under the comma locale
    // have to match.
    const std::string inC = ArenaFile::Format(itsManager, "notes");

    CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be made (localedef, locales)";
    // The stream is created after the switch and takes the global locale. If it still wrote plain
    // numbers, the checks below would pass without testing anything.
    std::ostringstream probe;
    probe << 1111.11 << ' ' << 19970705L;
    ASSERT_NE(probe.str(), "1111.11 19970705") << "the locale should write numbers differently";

    EXPECT_EQ(ArenaFile::Format(itsManager, "notes"), inC);
    EXPECT_EQ(ReadOk(inC), "notes");
    EXPECT_EQ(ArenaFile::Format(itsManager, "notes"), inC);
}

} // namespace

// A glance at a file about to be opened: the kinds its cells hold, each once in the order
// first met, without making the arena; a damaged file gives the kinds before the damage.
TEST_F(ArenaFileFormat, TheKindsOfAFileAreFoundWithoutReadingItWhole)
{
    // The digits in the notes look like a record of type 4. They come after the last of the 117
    // cells and must not be counted as a kind.
    const std::string fresh = ArenaFile::Format(itsManager, "notes 4 5 6");
    // Three of the four cells of a 2 × 2 arena. The gravity tile's values 2 and 3 are also type
    // codes: a search that did not skip them would report an empty tile, which the expected lists
    // do not have.
    const std::string cells = "19970705\r\n2 2\r\n\r\n 3 0 0\r\n 8 1 0 2 3\r\n 7 0 0\r\n";
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<int> types;
    } cases[] = {
        {"a new arena", fresh, {kBlockTile, kEmptyTile, kStartTile}},
        {"values skipped by kind", cells + " 3 0 0\r\n1", {kBlockTile, kGravityTile, kFinishTile}},
        {"cut in the last cell", cells, {kBlockTile, kGravityTile, kFinishTile}},
        {"a type that is none", "19970705 2 1 3 0 0 99 0 0", {kBlockTile}},
        {"no arena", "Quorvin challenge 1\ntitle x\n", {}},
        {"a size out of range", "19970705 513 1 3 0 0", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArenaFile::TypesIn(c.bytes), c.types) << c.what;
}

// The size at the head of a file is read as the reader reads it: a file it takes has its
// size found, however the white space between the stamp and the numbers runs (a challenge's
// hints and the solver go by it).
TEST_F(ArenaFileFormat, TheSizeOfAFileIsReadAsTheReaderReadsIt)
{
    // Carriage returns are dropped before numbers are read, so "1\r3" is 13. In "13 9" the 13 is
    // taken as the stamp and the 9 as the width, which leaves no height.
    const struct
    {
        const char* what;
        std::string bytes;
        bool found;
        int width;
        int height;
    } cases[] = {
        {"a new arena", ArenaFile::Format(itsManager, ""), true, 13, 9},
        {"a tab after a carriage return", "19970705\r\t13 10\r\n\r\n 3 0 0\r\n", true, 13, 10},
        {"the size on lines of its own", "19970705\n\n  4\n\n 3\n", true, 4, 3},
        {"all on one line", "+19970705 2 1 3 0 0", true, 2, 1},
        {"a carriage return inside a number", "19970705\n1\r3 9\n", true, 13, 9},
        {"no height", "19970705\n13", false, 0, 0},
        {"a width of 0", "19970705\n0 9", false, 0, 0},
        {"too high", "19970705\n13 513", false, 0, 0},
        {"a sign alone", "19970705\n- 9", false, 0, 0},
        {"no stamp", "13 9", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        int width = 0;
        int height = 0;
        EXPECT_EQ(ArenaFile::SizeIn(c.bytes, width, height), c.found) << c.what;
        // The sizes are compared only for files where one is found; the zeros in the other rows
        // are not checked.
        if (c.found)
        {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        }
    }
}
