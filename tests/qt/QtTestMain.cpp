#include "platform/qt/image/QtPictureCodec.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The game's picture decoder, as the program installs it.
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
