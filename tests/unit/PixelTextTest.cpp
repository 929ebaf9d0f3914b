#include "shell/PixelText.h"
#include "platform/TBitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/// The pixels `text` leaves on a black picture, as text.
std::string Drawn(const std::string& text)
{
    TBitmap b(90, 12);
    PixelText::Draw(b, text, 1, 0, 0, 0xFFFFFFu, 0x000000u, 1.0);
    std::string dots;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            dots += b.Pixel(x, y) ? '#' : '.';
    return dots;
}
} // namespace

// The callouts and the timeline in German and French: letters without a glyph of their own
// are drawn as the letters they come from, and the no-break spaces as spaces.
TEST(PixelTextTest, GermanAndFrenchLettersFallBackToTheirBaseLetters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\u00e9l\u00e8ve \u00e0 \u00e7a", "ELEVE A CA"},
        {"gr\u00fc\u00dfe", "GRUSSE"},
        {"\u0153uf \u00ab1\u00bb", "OEUF <1>"},
        {"fin\u202f: 3", "FIN : 3"},
        {"fin\u00a0: 3", "FIN : 3"},
        {"\u00c4\u00d6\u00dc", "AOU"},
    };
    for (const auto& [text, as] : cases)
    {
        EXPECT_EQ(Drawn(text), Drawn(as)) << text;
        EXPECT_EQ(PixelText::Measure(text, 1).Width(), PixelText::Measure(as, 1).Width()) << text;
    }
    // A cut sequence is a blank of its own, as before.
    EXPECT_EQ(PixelText::Measure("\xE2\x80", 1).Width(), PixelText::Measure("  ", 1).Width());
}
