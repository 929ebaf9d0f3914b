#include "ball/QVFuncs.h"
#include "platform/qt/image/QtPictureCodec.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The pictures lie beside the test binary, as beside the game, and are decoded by the
    // game's codec.
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        QVFuncs::StoreExePath(path);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
