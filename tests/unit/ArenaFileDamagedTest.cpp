/*
 * Feeds damaged arena files to ArenaFile::Read and checks that it refuses them with a message that
 * names the fault, while the open arena stays as it was. SetUp makes a good file from a fresh
 * arena and an open arena that differs from it. The tests damage copies of the good file with
 * WithSize, WithCell or plain string work and pass them to ExpectRefused. That helper compares the
 * open arena with the text taken in SetUp, so in a test that also reads good files the refused
 * ones must come first.
 */
#include "ArenaFileFixture.h"

#include "tiles/StartTile.h"

#include <cctype>

namespace
{

/// An open arena that differs from a new one, and a new arena's file to damage.
class ArenaFileDamaged : public ArenaFileFixture
{
protected:
    void SetUp() override
    {
        ArenaManager fresh(13, 9, &itsSound, nullptr);
        itsGood = Text(fresh);
        // Gravity, one cell and the start speed now all differ from the good file (gravity 1, an
        // empty cell at 3, 3 and speed 370). A reader that changed the arena before finding the
        // damage would therefore show up in the comparison with itsBefore.
        itsManager.GravityOn(0);
        itsManager.AddTile(3, 3, itsManager.NewTile(kFinishTile));
        static_cast<StartTile*>(itsManager.GetStartTile())->StartSpeed(800.0);
        itsBefore = ArenaFile::Format(itsManager, "");
    }

    /// Reading `text` must be refused with a message containing `why`, and leave the open
    /// arena and the notes as they were.
    void ExpectRefused(const std::string& text, const std::string& why)
    {
        // The notes start out non-empty so that a reader that clears them before failing is caught
        // too.
        std::string notes = "old notes";
        std::string whyNot;
        EXPECT_FALSE(Read(text, notes, whyNot));
        // An empty `why` is found at position 0 of any string, so passing "" checks the refusal
        // and the unchanged state but not the wording.
        EXPECT_NE(whyNot.find(why), std::string::npos) << "message: " << whyNot;
        EXPECT_EQ(notes, "old notes");
        EXPECT_EQ(ArenaFile::Format(itsManager, ""), itsBefore);
        // The reader hands its message back through whyNot; a message box opened during the read
        // would fail the test.
        EXPECT_TRUE(itsBoxes.boxes.empty());
    }

    // Replaces the whole size line, the second line of the file, and leaves the 117 cell records
    // alone. The text in `size` need not be a number.
    std::string WithSize(const std::string& size) const
    {
        std::vector<std::string> lines = Lines(itsGood);
        lines.at(1) = size;
        return Join(lines);
    }

    // LF text of an untouched 13 × 9 arena. Cases are built from copies of it, so they do not
    // depend on each other.
    std::string itsGood;
    std::string itsBefore;
};

TEST_F(ArenaFileDamaged, ValuesOutOfRangeAreRefused)
{
    struct Case
    {
        std::string text;
        std::string why;
    };
    const Case cases[] = {
        // The cell (x, y) stands in line 4 + 9 x + y.
        {WithCell(itsGood, 4, 5, "1 0 0"), "tile type 1 at column 4, row 5 in line 45;"},
        {WithCell(itsGood, 4, 5, "16 0 0"), "tile type 16 at column 4, row 5 in line 45;"},
        {WithCell(itsGood, 0, 0, "-3 0 0"), "tile type -3 at column 0, row 0 in line 4;"},
        {WithCell(itsGood, 4, 5, "70000 0 0"), "tile type 70000 at column 4, row 5"},
        {WithSize("0 9"), "width 0 in line 2; an arena is 1 to 512 tiles wide."},
        {WithSize("-5 9"), "width -5"},
        {WithSize("513 9"), "width 513"},
        {WithSize("4294967297 9"), "the width 4294967297 in line 2; an arena is 1 to 512"},
        {WithSize("99999999999999999999999 9"), "width 99999999999999999999999 in line 2;"},
        {WithSize(std::string(99, '9') + " 9"), "width " + std::string(40, '9') + "... in"},
        {WithSize("+0013 0"), "height 0 in line 2; an arena is 1 to 512 tiles high."},
        {WithSize("13 600"), "height 600"},
        {WithSize("13 -99999"), "height -99999"},
        {WithCell(itsGood, 4, 5, "2 4 0"), "orientation 4 in line 45;"},
        {WithCell(itsGood, 12, 1, "6 -1 0 370"), "orientation -1 in line 113"},
        {WithCell(itsGood, 4, 5, "2 0 4"), "rotation mode 4"},
        {WithCell(itsGood, 4, 5, "2 0 -70000"), "rotation mode -70000 in line 45;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ExpectRefused(c.text, c.why);
    }
}

TEST_F(ArenaFileDamaged, ATileValueOutsideWhatItsDialogAllowsIsRefused)
{
    struct Case
    {
        const char* record;
        std::string why;
    };
    // In a record of type 8 the strength stands before the range, and where both are out of range,
    // as in the first case, the strength is the one named. The tiny overshoots, such as
    // 180000.00000001, show that the limits are compared exactly, with no tolerance. The long
    // "+000...060" is the number 60, refused because it is above 50 although its last digits are
    // cut from the message.
    const Case refused[] = {
        {"8 0 0 1e308 1e308", "the tile at column 4, row 5 the gravity strength 1e308 in line 45; "
                              "gravity strengths are -50 to 50."},
        {"8 0 0 -50.000000000001 0", "gravity strength -50.000000000001 in line 45;"},
        {"8 0 0 8 1e308", "the gravity range 1e308 in line 45; gravity ranges are 0 to 180000."},
        {"8 0 0 8 180000.00000001", "gravity range 180000.00000001"},
        {"8 0 0 8 -1", "gravity range -1 in"},
        {"5 0 0 925.5", "the booster power 925.5 in line 45; booster powers are 0 to 925."},
        {"5 0 0 -0.5", "booster power -0.5"},
        {"11 0 0 1e308", "the bumper power 1e308 in line 45; bumper powers are 0 to 925."},
        {"11 0 0 -1e-300", "bumper power -1e-300"},
        {"6 0 0 1144.34", "the start speed 1144.34 in line 45; start speeds are 0 to 1144.33."},
        {"6 0 0 -1", "start speed -1"},
        // The value quoted as the file spells it, cut when long.
        {"8 0 0 +0000000000000000000000000000000000000000000000060 0",
         "gravity strength +000000000000000000000000000000000000000... in line 45"},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.record);
        ExpectRefused(WithCell(itsGood, 4, 5, c.record), c.why);
    }
    // The edges themselves are what the dialogs allow; -0 is a strength of 0.
    for (const char* edge : {"8 0 0 -50 0", "8 0 0 50 180000", "8 0 0 -0 0", "5 0 0 925", "5 0 0 0",
                             "11 0 0 925", "6 0 0 1144.33", "6 0 0 0"})
    {
        // These reads succeed and replace the open arena, so this loop has to follow the refused
        // cases: after it itsBefore no longer describes the arena.
        SCOPED_TRACE(edge);
        ReadOk(WithCell(itsGood, 4, 5, edge));
    }
}

TEST_F(ArenaFileDamaged, TextThatIsNoNumberIsRefused)
{
    // The good file ends with the gravity digit. With that digit removed, `grid + "on"` puts a
    // word exactly where the switch belongs.
    std::string grid = itsGood;
    grid.pop_back();
    struct Case
    {
        std::string text;
        std::string why;
    };
    // Only the place of the fault is checked for most of these. "1e" is an exponent without digits
    // and must not be taken as 1, and substr(8) drops the eight characters of the stamp so that
    // letters stand at its place.
    const Case cases[] = {
        {"QVA" + itsGood.substr(8), "does not begin with a number"},
        {WithSize("nine 9"), "number belongs: in the arena's width"},
        {WithSize("13 -"), "number belongs: in the arena's height"},
        {WithCell(itsGood, 4, 5, "x 0 0"), "in the type code of the tile at column 4, row 5"},
        {WithCell(itsGood, 4, 5, "2 up 0"), "in the orientation of the tile at column 4, row 5"},
        {WithCell(itsGood, 4, 5, "2 0 ."), "in the rotation mode of the tile at column 4, row 5"},
        {WithCell(itsGood, 12, 1, "6 3 0 fast"), "in the start speed"},
        {WithCell(itsGood, 12, 1, "6 3 0 inf"), "in the start speed"},
        {WithCell(itsGood, 12, 1, "6 3 0 nan"), "in the start speed"},
        {WithCell(itsGood, 12, 1, "6 3 0 1e"), "in the start speed"},
        {WithCell(itsGood, 4, 5, "8 0 0 1 far"), "in the gravity range"},
        {WithCell(itsGood, 4, 5, "12 0 0 first"), "in the sequence number"},
        {grid + "on", "in the gravity switch"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ExpectRefused(c.text, c.why);
    }
}

TEST_F(ArenaFileDamaged, RealsTooLargeForADoubleAreRefused)
{
    // Both have magnitudes beyond the largest double, about 1.8e308. They get a message of their
    // own, unlike 1e308, which fits a double and is refused by the range of the tile's value.
    for (const char* real : {"1e999", "-1e400"})
    {
        SCOPED_TRACE(real);
        ExpectRefused(WithCell(itsGood, 12, 1, std::string("6 3 0 ") + real),
                      "too large to use: in the start speed of the tile at column 12, row 1, \"" +
                          std::string(real) + "\" in line 113; reals lie between");
        ExpectRefused(WithCell(itsGood, 4, 5, std::string("5 0 0 ") + real), "booster power");
    }
}

// What is no decimal number is named with the text the file holds, where it is and what
// belongs there; text run into a number (as in 0x1p3) is blamed on that number.
TEST_F(ArenaFileDamaged, NumbersInAnotherFormAreNamedAsTheFileHoldsThem)
{
    struct Case
    {
        std::string text;
        std::string why;
    };
    // The place named in the message is the same for all cases on the start tile; what differs is
    // the complaint before it and the quoted text after it.
    const std::string speed = "in the start speed of the tile at column 12, row 1, ";
    // The quoted text is the whole run of characters up to the white space. "370x" is not read as
    // 370 with an x left over, and "2.5" in a whole-number field is not read as 2 with ".5" left
    // for the next field.
    const Case cases[] = {
        {WithCell(itsGood, 12, 1, "6 3 0 0x1p3"),
         "a hexadecimal number where a decimal number belongs: " + speed +
             "\"0x1p3\" in line 113."},
        {WithCell(itsGood, 12, 1, "6 3 0 -0X1A"), "hexadecimal number"},
        {WithCell(itsGood, 12, 1, "6 3 0 inf"),
         "a number that is not finite: " + speed + "\"inf\" in line 113;"},
        {WithCell(itsGood, 12, 1, "6 3 0 -Infinity"), "not finite: " + speed + "\"-Infinity\""},
        {WithCell(itsGood, 12, 1, "6 3 0 nan"), "not finite: " + speed + "\"nan\""},
        {WithCell(itsGood, 4, 5, "8 0 0 1 NaN"), "not finite: in the gravity range"},
        {WithCell(itsGood, 12, 1, "6 3 0 370x"),
         "text where a number belongs: " + speed + "\"370x\" in line 113."},
        {WithCell(itsGood, 4, 5, "2 2.5 0"),
         "text where a whole number belongs: in the orientation of the tile at column 4, row 5, "
         "\"2.5\" in line 45."},
        {WithCell(itsGood, 4, 5, "12 0 0 0x10"),
         "hexadecimal number where a decimal number belongs: in the sequence number"},
        {WithSize("0x0d 9"), "hexadecimal number where a decimal number belongs: in the "
                             "arena's width, \"0x0d\" in line 2."},
        {WithSize("13 nine"), "text where a whole number belongs: in the arena's height, "
                              "\"nine\" in line 2."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ExpectRefused(c.text, c.why);
    }
}

TEST_F(ArenaFileDamaged, AFileCutOffAnywhereIsRefused)
{
    // A cell of every kind, so that the cut falls into every field of every record.
    const char* records[] = {"4 1 0",  "5 0 1 1.5", "7 2 0",      "8 1 0 -8.5 180000",
                             "9 0 0",  "10 0 0",    "11 3 2 200", "12 0 0 3",
                             "13 0 0", "14 0 0",    "15 0 0"};
    // substr(9) skips the stamp and its LF, and the stamp is put back with CR LF, so one of the
    // cuts falls between the two characters of a line end.
    std::string text = "19970705\r\n" + itsGood.substr(9);
    int y = 1;
    // The eleven records fill cells (1, 1) to (1, 7) and then (2, 1) to (2, 4), which are empty
    // tiles in a new arena. Empty, block and start tiles are still there from the good file.
    for (const char* record : records)
        text = WithCell(text, 1 + (y - 1) / 7, 1 + (y - 1) % 7, record), ++y;
    // The gravity digit must be the last byte, because then every shorter piece of the text lacks
    // it and is incomplete. With notes behind it, some of the cuts would leave a valid file.
    ASSERT_EQ(text.back(), '1');

    ExpectRefused("", "empty");
    // White space alone counts as an empty file, not as one that ends early.
    ExpectRefused(" \r\n \n", "empty");
    for (std::size_t length = 1; length < text.size(); ++length)
    {
        SCOPED_TRACE("cut after " + std::to_string(length) + " bytes: ..." +
                     text.substr(length > 20 ? length - 20 : 0, length > 20 ? 20 : length));
        // Cut inside a number, what is left of it may itself be out of range ("10" → "1").
        const bool betweenFields = std::isspace((unsigned char)text[length - 1]) ||
                                   std::isspace((unsigned char)text[length]);
        // The last byte kept and the first byte dropped decide the case: if either is white space,
        // the fields before the cut are whole and the message must say that the file ends early.
        // Otherwise any message will do.
        ExpectRefused(text.substr(0, length), betweenFields ? "ends early" : "");
        // Stops at the first bad cut, since the cuts after it would mostly repeat the same
        // failure.
        if (HasFailure())
            break;
    }
}

} // namespace
