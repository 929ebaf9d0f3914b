// A damaged picture found while the arena is painted: the box that says so comes from the
// event loop after the paint has returned, never from inside the paint (a modal box opened
// there spun a core while it was shown).

#include "../unit/BmpFiles.h"
#include "QtAppTest.h"

#include "ball/QVFuncs.h"
#include "platform/MessageBox.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "tiles/PictureSet.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
/// Draws the block tile's picture in its paint, and says on stderr when the paint returns.
class PaintProbe : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        TBitmap surface(8, 8);
        TDC dc(surface);
        TileKinds::Of(kBlockTile).pictures->Draw(dc, 0, TPoint(0, 0), TSize(8, 8));
        std::fputs("paint returned\n", stderr);
    }
};

TEST(QtPictureFault, TheBoxOfADamagedOrMissingPictureComesAfterThePaintReturns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        const char* what;
        bool pictureThere;
        const char* expected;
    } cases[] = {
        {"damaged", true,
         "paint returned.*\\[Damaged Picture\\] The picture file \"block8\\.bmp\""},
        {"missing", false,
         "paint returned.*\\[Missing Picture\\] The picture file \"block8\\.bmp\""},
    };
    for (const auto& c : cases)
    {
        bmpfiles::TempDir dir;
        if (c.pictureThere)
            bmpfiles::WriteBytes(dir.File("block8.bmp"), "GIF89a");
        bmpfiles::WritePaletted(dir.Path() / "block1.bmp", 4, 4, 1, {0xFFFFFF, 0},
                                std::vector<std::uint8_t>(16, 1));
        const std::string exe = dir.File("quorvin");
        EXPECT_EXIT(
            {
                QVFuncs::StoreExePath(exe.c_str());
                auto windows = QtAppTest::MakeWindowSystem();
                SetMessageBoxBackend(nullptr); // the box is written to stderr
                PaintProbe probe;
                probe.resize(40, 40);
                probe.show();
                windows->ProcessEvents(3000);
                std::fputs("no box came\n", stderr);
                std::exit(0);
            },
            ::testing::ExitedWithCode(3), c.expected)
            << c.what;
    }
}
} // namespace
