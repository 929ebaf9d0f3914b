// A picture that is missing beside the game or damaged there ends the program with a
// message naming the file (exit code 3), the first time a tile needs it.

#include "BmpFiles.h"

#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/BlockTile.h"
#include "tiles/PictureSet.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

namespace
{
// A good 8-bit picture of 4 x 4 pixels, and the same file cut in the middle of its pixels.
std::string GoodPicture(const bmpfiles::TempDir& dir, const char* name)
{
    bmpfiles::WritePaletted(dir.Path() / name, 4, 4, 8, {0, 0xFF0000},
                            std::vector<std::uint8_t>(16, 1));
    return dir.File(name);
}

struct Case
{
    const char* what;
    bool pictureThere;   // block8.bmp exists
    std::string picture; // its bytes when not empty; a good picture otherwise
    bool maskThere;      // block1.bmp exists (a good mask)
    const char* expected;
};

class PictureFault : public ::testing::TestWithParam<Case>
{
};

TEST_P(PictureFault, EndsTheProgramNamingTheFile)
{
    const Case& c = GetParam();
    bmpfiles::TempDir dir;
    if (c.pictureThere)
    {
        const std::string good = GoodPicture(dir, "block8.bmp");
        if (!c.picture.empty())
            bmpfiles::WriteBytes(good, c.picture);
    }
    if (c.maskThere)
        bmpfiles::WritePaletted(dir.Path() / "block1.bmp", 4, 4, 1, {0xFFFFFF, 0},
                                std::vector<std::uint8_t>(16, 1));
    const std::string exe = dir.File("quorvin");
    EXPECT_EXIT(
        {
            QVFuncs::StoreExePath(exe.c_str());
            RecordingWaveMix mix;
            QV_Sound sound;
            BlockTile tile(nullptr, &sound);
            tile.SetPixelRect(TRect(0, 0, 8, 8));
            TBitmap screen(8, 8);
            TDC dc(screen);
            tile.LoadAndDrawImage(dc, TPoint(0, 0));
            std::exit(0); // drawn: not what this case expects
        },
        ::testing::ExitedWithCode(3), c.expected);
}

std::string CutOff()
{
    bmpfiles::TempDir dir;
    std::string bytes;
    std::FILE* f = std::fopen(GoodPicture(dir, "x.bmp").c_str(), "rb");
    for (int ch; (ch = std::fgetc(f)) != EOF;)
        bytes.push_back(char(ch));
    std::fclose(f);
    bytes.resize(bytes.size() - 6);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFault,
    ::testing::Values(
        Case{"missing", false, "", true, "\\[Missing Picture\\] The picture file \"block8\\.bmp\""},
        Case{"mask_missing", true, "", false,
             "\\[Missing Picture\\] The picture file \"block1\\.bmp\""},
        Case{"not_a_bitmap", true, "GIF89a", true, "\\[Damaged Picture\\] .*block8\\.bmp"},
        Case{"cut_off", true, CutOff(), true, "\\[Damaged Picture\\] .*block8\\.bmp.*last row"},
        Case{"empty", true, std::string("BM", 2), true, "\\[Damaged Picture\\] .*block8\\.bmp"},
        Case{"huge", true, bmpfiles::HugeRle4(), true,
             "\\[Damaged Picture\\] .*block8\\.bmp.*127 x 131136 pixels is larger than any"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });
// A kind's pictures are decoded as they are first drawn, but every file of the kind is
// checked at its first drawing: a damaged picture that is not shown yet (the lit bumper, or
// its mask) ends the program then, as a damaged picture that is shown does.
TEST(PictureFaults, AFileOfTheKindThatIsNotDrawnIsReportedAtTheKindsFirstDrawing)
{
    struct Fault
    {
        const char* damaged; // nothing damaged when null
        const char* expected;
    } faults[] = {
        {nullptr, "drawn"},
        {"bumpero8.bmp", "\\[Damaged Picture\\] .*bumpero8\\.bmp.*last row"},
        {"bumpero1.bmp", "\\[Damaged Picture\\] .*bumpero1\\.bmp.*last row"},
    };
    for (const Fault& f : faults)
    {
        bmpfiles::TempDir dir;
        for (const char* name : {"bumperi8.bmp", "bumpero8.bmp"})
            GoodPicture(dir, name);
        for (const char* name : {"bumperi1.bmp", "bumpero1.bmp"})
            bmpfiles::WritePaletted(dir.Path() / name, 4, 4, 1, {0xFFFFFF, 0},
                                    std::vector<std::uint8_t>(16, 1));
        if (f.damaged)
            bmpfiles::WriteBytes(dir.File(f.damaged), CutOff());
        const std::string exe = dir.File("quorvin");
        EXPECT_EXIT(
            {
                QVFuncs::StoreExePath(exe.c_str());
                TBitmap screen(8, 8);
                TDC dc(screen);
                TileKinds::Of(kBumperTile).pictures->Draw(dc, 0, TPoint(0, 0), TSize(8, 8));
                std::fputs(screen.Pixel(1, 1) == 0xFF0000u ? "drawn" : "not drawn", stderr);
                std::exit(0);
            },
            ::testing::ExitedWithCode(f.damaged ? 3 : 0), f.expected)
            << (f.damaged ? f.damaged : "nothing damaged");
    }
}
} // namespace
