#include "platform/Translate.h"

#include <gtest/gtest.h>

#include <string>

// Without a catalog for the language (the tests run in the "C" locale) every text is its
// English self; the figures of a sentence go where its pattern puts them.
TEST(TranslateTest, UntranslatedTextsAreTheirEnglishSelves)
{
    EXPECT_STREQ(Tr("&File"), "&File");
    EXPECT_STREQ(TrIn("tile", "Block"), "Block");
    EXPECT_STREQ(Tr(""), "");
}

TEST(TranslateTest, ArgumentsGoWhereThePatternPutsThem)
{
    struct Case
    {
        const char* pattern;
        std::string want;
    };
    const Case cases[] = {
        {"score %1, %2 ticks", "score 1,330, 212 ticks"},
        {"%2 ticks for %1", "212 ticks for 1,330"},
        {"100 %% of %1", "100 % of 1,330"},
        {"%3 is not given", "%3 is not given"},
        {"a lone % stays", "a lone % stays"},
        {"%1%1", "1,3301,330"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrArgs(c.pattern, {"1,330", "212"}), c.want) << c.pattern;
}
