#include "platform/qt/image/QtPictureCodec.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The game's picture decoder, so that drawing is measured on the game's pictures.
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
