#include "platform/ProfileText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Value(const ProfileText& text, const char* section, const char* key)
{
    std::string value;
    return text.Find(section, key, value) ? value : "<absent>";
}
} // namespace

TEST(ProfileText, FindsKeysOfTheirSectionWhateverTheCaseAndLineEnds)
{
    const ProfileText text("; comment\r\n[Hints]\r\nSkipHints = 1 \r\n# x=2\r\n[other]\n"
                           "SkipHints=9\n[ hints ]\nHintIndex=4\nnoequals\n[Empty]");
    EXPECT_EQ(Value(text, "hints", "skiphints"), "1");
    EXPECT_EQ(Value(text, "Hints", "HintIndex"), "4"); // a section may come back later
    EXPECT_EQ(Value(text, "Other", "SkipHints"), "9");
    EXPECT_EQ(Value(text, "Hints", "x"), "<absent>"); // comments hold no keys
    EXPECT_EQ(Value(text, "Hints", "noequals"), "<absent>");
    EXPECT_EQ(Value(text, "Empty", "SkipHints"), "<absent>");
}

TEST(ProfileText, SetReplacesTheFirstKeyOrAddsItToItsSectionOrANewOne)
{
    struct Case
    {
        const char* before;
        const char* section;
        const char* key;
        const char* after;
    };
    const Case cases[] = {
        {"[A]\nk = 1\nk=2\n", "a", "K", "[A]\nk=5\nk=2\n"},
        {"[A]\nx=1\n\n[B]\ny=2\n", "A", "k", "[A]\nx=1\nk=5\n\n[B]\ny=2\n"},
        {"[A]\nx=1", "B", "k", "[A]\nx=1\n\n[B]\nk=5\n"},
        {"", "B", "k", "[B]\nk=5\n"},
        {"[A]\r\n\r\n", "B", "k", "[A]\n\n[B]\nk=5\n"},
    };
    for (const Case& c : cases)
    {
        ProfileText text(c.before);
        text.Set(c.section, c.key, "5");
        EXPECT_EQ(text.Bytes(), c.after) << c.before;
        EXPECT_EQ(Value(ProfileText(text.Bytes()), c.section, c.key), "5") << c.before;
    }
}

// One text set again and again, as the game keeps its settings: every key added or replaced
// earlier is still found where it belongs, in sections before and after the lines added.
TEST(ProfileText, KeysSetOneAfterAnotherAreAllFoundInTheSameText)
{
    ProfileText text("[A]\nx=1\n\n[B]\ny=2\n[a]\nz=3\n");
    text.Set("A", "k", "5"); // added before [B]: the later headers move down
    text.Set("B", "y", "6"); // replaced after the added line
    text.Set("C", "w", "7"); // a new section at the end
    text.Set("b", "v", "8"); // added before the second [a]
    text.Set("A", "k", "9"); // replaced in the first [A]
    EXPECT_EQ(Value(text, "a", "k"), "9");
    EXPECT_EQ(Value(text, "A", "z"), "3"); // the second [A] is looked in too
    EXPECT_EQ(Value(text, "B", "y"), "6");
    EXPECT_EQ(Value(text, "B", "v"), "8");
    EXPECT_EQ(Value(text, "C", "w"), "7");
    EXPECT_EQ(text.Bytes(), "[A]\nx=1\nk=9\n\n[B]\ny=6\nv=8\n[a]\nz=3\n\n[C]\nw=7\n");
}

TEST(ProfileText, NumbersAreTheLeadingDigitsUpToTheLargestInt)
{
    EXPECT_EQ(ProfileText::Number("640x", -1), 640);
    EXPECT_EQ(ProfileText::Number("x640", -1), 0);
    EXPECT_EQ(ProfileText::Number("2147483647", -1), 2147483647);
    EXPECT_EQ(ProfileText::Number("2147483648", -1), -1);
}
