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

TEST(ProfileText, NumbersAreTheLeadingDigitsUpToTheLargestInt)
{
    EXPECT_EQ(ProfileText::Number("640x", -1), 640);
    EXPECT_EQ(ProfileText::Number("x640", -1), 0);
    EXPECT_EQ(ProfileText::Number("2147483647", -1), 2147483647);
    EXPECT_EQ(ProfileText::Number("2147483648", -1), -1);
}
