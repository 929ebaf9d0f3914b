#include "ball/QVFuncs.h"
#include "platform/qt/image/QtPictureCodec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The program's files (pictures, sounds) lie beside the test binary, as beside the game.
    char path[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0)
        QVFuncs::StoreExePath(path);
    // The game's picture decoder: the tests see the pictures as the game does.
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
