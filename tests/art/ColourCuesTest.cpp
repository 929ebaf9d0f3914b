// Pictures that tell the player two states apart must differ in shape or brightness, not in
// hue alone: each pair is drawn over the arena's background, seen as a viewer with
// protanopia, deuteranopia or tritanopia sees it (the simulation matrices of Machado,
// Oliveira and Fernandes, 2009, at full severity) and in grey, and must still differ
// clearly: at least kMinShare of the tile's pixels by a colour difference (CIE 1976 ΔE*ab)
// of at least kMinDelta, in every one of the four views.

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace
{
constexpr double kMinDelta = 20.0;
constexpr double kMinShare = 0.04;

using Matrix = std::array<std::array<double, 3>, 3>;
struct View
{
    const char* name;
    Matrix m;
    bool grey;
};
const View kViews[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}},
     false},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}},
     false},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}},
     false},
    {"grey", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, true},
};

double Linear(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Lab
{
    double l, a, b;
};

/// The colour `rgb` as `view` sees it, in CIELAB (D65).
Lab Seen(QRgb rgb, const View& view)
{
    const double in[3] = {Linear(qRed(rgb)), Linear(qGreen(rgb)), Linear(qBlue(rgb))};
    double c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = std::clamp(view.m[i][0] * in[0] + view.m[i][1] * in[1] + view.m[i][2] * in[2], 0.0,
                          1.0);
    double x = 0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2];
    double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    double z = 0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2];
    if (view.grey)
    {
        x = 0.95047 * y;
        z = 1.08883 * y;
    }
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

/// The picture `name` beside the test (its mask `mask`: black shows the picture) drawn over
/// the colour `under`.
QImage OverBackground(const std::string& name, const std::string& mask, QRgb under)
{
    const QImage picture(QString::fromStdString(std::string(QUORVIN_ART_DIR) + "/" + name), "BMP");
    const QImage cut(QString::fromStdString(std::string(QUORVIN_ART_DIR) + "/" + mask), "BMP");
    QImage out(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out.setPixel(x, y, cut.pixel(x, y) == qRgb(0, 0, 0) ? picture.pixel(x, y) : under);
    return out;
}

/// The share of the pixels of `a` and `b` (of one size) that `view` sees differ by at least
/// kMinDelta.
double ShareApart(const QImage& a, const QImage& b, const View& view)
{
    long apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
        {
            const Lab p = Seen(a.pixel(x, y), view);
            const Lab q = Seen(b.pixel(x, y), view);
            if (std::hypot(p.l - q.l, p.a - q.a, p.b - q.b) >= kMinDelta)
                ++apart;
        }
    return double(apart) / double(a.width() * a.height());
}

/// The arena's background, on average: what the tiles' cut-outs show.
QRgb BackgroundColour()
{
    const QImage back(QString(QUORVIN_ART_DIR) + "/backgrou.bmp", "BMP");
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
        {
            r += qRed(back.pixel(x, y));
            g += qGreen(back.pixel(x, y));
            b += qBlue(back.pixel(x, y));
        }
    const double n = double(back.width() * back.height());
    return qRgb(int(r / n), int(g / n), int(b / n));
}
} // namespace

TEST(ColourCues, PairsOfStatesDifferWithoutTheirHues)
{
    const QRgb under = BackgroundColour();
    struct Pair
    {
        const char* what;
        const char *one, *oneMask, *other, *otherMask;
    };
    const Pair pairs[] = {
        {"gravity that pulls and that pushes", "Gravity8.bmp", "Gravity1.bmp", "GravPsh8.bmp",
         "GravPsh1.bmp"},
        {"a bumper at rest and lit", "bumperi8.bmp", "bumperi1.bmp", "bumpero8.bmp",
         "bumpero1.bmp"},
    };
    for (const Pair& p : pairs)
    {
        const QImage a = OverBackground(p.one, p.oneMask, under);
        const QImage b = OverBackground(p.other, p.otherMask, under);
        ASSERT_FALSE(a.isNull()) << p.one;
        ASSERT_EQ(a.size(), b.size()) << p.what;
        for (const View& view : kViews)
        {
            const double share = ShareApart(a, b, view);
            EXPECT_GE(share, kMinShare) << p.what << " seen with " << view.name;
        }
    }
}

// The check tells a pair that differs by hue alone: red and green of one brightness, which
// a viewer with deuteranopia cannot tell apart, and which grey makes one.
TEST(ColourCues, APairOfHuesAloneIsCaught)
{
    QImage red(32, 32, QImage::Format_RGB32);
    QImage green(32, 32, QImage::Format_RGB32);
    red.fill(qRgb(200, 120, 60));
    green.fill(qRgb(130, 145, 60));
    EXPECT_LT(ShareApart(red, green, kViews[1]), kMinShare) << "deuteranopia";
    EXPECT_LT(ShareApart(red, green, kViews[3]), kMinShare) << "grey";
    EXPECT_GE(ShareApart(red, green, {"seen whole", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false}),
              kMinShare)
        << "with full colour vision the two differ";
}
