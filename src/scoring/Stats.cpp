/*
 * Keeps the figures of a run and turns them into bonus, score and display texts. The header's
 * Speed drives distance, multiplier and time on every update, while the tile events here add
 * catches, rotations and bonus. EventSuccessfulFinish adds the closing bonuses and multiplies the
 * total into the score. Setters raise a changed flag only when a value differs; the display
 * methods of the same names clear it and format the text. Code that moves the start of a free fall
 * must also renew the quiet window, on which Speed's short path relies.
 */
#include "scoring/Stats.h"

#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "platform/Assert.h"
#include "platform/Translate.h"
#include "scoring/StatsSink.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
const SoundName sgBell("Bell.wav");
const SoundName sgFinish("Finish.wav");

/// printf-style formatting into a string of whatever length the text needs.
template <typename... Args> std::string Format(const char* format, Args... args)
{
    // The first call only measures. The second may write its closing null at s[s.size()], which a
    // std::string permits; a failed measurement gives an empty string.
    int n = std::snprintf(nullptr, 0, format, args...);
    std::string s(std::size_t(n > 0 ? n : 0), '\0');
    std::snprintf(s.data(), s.size() + 1, format, args...);
    return s;
}
} // namespace

// For 2,500,000 offset units this is 250 tiles, 250 / 100 + 1 = 3.5, truncated to 3.
long Stats::MultiplierInTiles(long double distance)
{
    return long(std::int32_t(QVFuncs::OffsetUnitsToTileUnits(distance) / 100 + 1));
}

Stats::Stats(QV_Sound* sound, StatsSink* sink) : pItsSound(sound), pItsSink(sink)
{
    Reset();
}

void Stats::Reset()
{
    itsDistance = 0;
    itsCurrentSpeed = 0;
    itsScore = 0;
    itsBonus = 0;
    // With the band below left empty, the first Distance after a reset computes the multiplier
    // even if the ball has not moved, and so takes it from 0 to 1.
    itsMultiplier = 0;
    itsMultiplierFrom = 1;
    itsMultiplierTo = 0;
    itsMaxRotations = 0;
    itsCatches = 0;
    itsTime = 0;
    itsMaxFreeFall = 0;
    itsFreeFallStart = 0;
    itsInFreeFall = 0;
    for (std::string* text :
         {&itsDistanceText, &itsSpeedText, &itsScoreText, &itsBonusText, &itsMultiplierText,
          &itsMaxRotationsText, &itsCatchesText, &itsTimeText, &itsMaxFreeFallText})
        text->clear();
    NoteQuietWindow();
    DirtyAll();
}

void Stats::DirtyAll()
{
    itsDistanceChanged = itsSpeedChanged = itsTimeChanged = itsScoreChanged = itsBonusChanged =
        itsMultiplierChanged = itsMaxRotationsChanged = itsCatchesChanged = itsMaxFreeFallChanged =
            true;
}

// Measures the current fall from here on without ending it; the longest fall stays. The quiet
// window ends at the fall's start plus the longest fall, so it has to follow the new start.
void Stats::ResetFreeFallDistance()
{
    itsFreeFallStart = itsDistance;
    NoteQuietWindow();
}

void Stats::Score(long double s)
{
    if (s != itsScore)
    {
        itsScore = s;
        itsScoreChanged = true;
    }
}

void Stats::Bonus(long b)
{
    if (b != itsBonus)
    {
        itsBonus = std::int32_t(b);
        itsBonusChanged = true;
    }
}

void Stats::MaxRotations(long r)
{
    if (r != itsMaxRotations)
    {
        itsMaxRotations = std::int32_t(r);
        itsMaxRotationsChanged = true;
    }
}

void Stats::Catches(long c)
{
    if (c != itsCatches)
    {
        itsCatches = std::int32_t(c);
        itsCatchesChanged = true;
    }
}

// The fall must still be in progress here: after EventEndFreeFall its distance is 0 and no catch
// counts.
void Stats::EventTroughCatch(Ball* ball)
{
    long f = CurrentFreeFallDistance();
    double vx = ball->SpeedX();
    double vy = ball->SpeedY();
    // 7.9 stands in for a division by zero and lies above the 6.9 limit, so a purely vertical or
    // horizontal ball is never slanting.
    double r1 = vx != 0 ? std::fabs(vy / vx) : 7.9;
    double r2 = vy != 0 ? std::fabs(vx / vy) : 7.9;
    // Speeds of 10 and 50 give ratios 5 and 0.2, so a fall of over 0.4 tiles is enough. Speeds of
    // 10 and 80 give 8, so the catch needs the long fall of over 1.1 tiles.
    bool slanting = r1 < 6.9 && r2 < 6.9 && f > 4000;
    bool longFall = f > 11000 && vx != 0 && vy != 0;
    if (slanting || longFall)
    {
        Catches(itsCatches + 1);
        AwardCatchBonus(double(f));
    }
}

template <typename... Args> void Stats::Announce(const char* format, Args... args)
{
    // `format` is a pattern of the player's language with %1, %2 … for the whole numbers.
    if (pItsSink && pItsSink->HearsTextMessages())
        pItsSink->SendTextMessage(TrArgs(format, {std::to_string(args)...}).c_str());
}

void Stats::AwardCatchBonus(double freeFall)
{
    // A started tile counts as a whole one: a fall of 25,000 units is 2.5 tiles, so n is 3 and the
    // bonus grows by 15.
    long n = long(std::int32_t(QVFuncs::OffsetUnitsToTileUnits(freeFall))) + 1;
    Announce("Catch Bonus: %1 x %2", n, 5L);
    Bonus(itsBonus + n * 5);
    if (QV_Sound* sound = Sound())
        sound->Play(sgBell, 2, 0);
}

void Stats::EventTileRotate(long rotationCount)
{
    QV_ASSERT(rotationCount, "STATS");
    // The first rotation earns nothing: calls with counts 1, 2 and 3 add 2 to the bonus and leave
    // a maximum of at least 3.
    if (rotationCount > 1)
    {
        Announce("Rotation Bonus: %1", 1L);
        Bonus(itsBonus + 1);
        if (QV_Sound* sound = Sound())
            sound->Play(sgBell, 2, 0);
    }
    if (rotationCount > itsMaxRotations)
        MaxRotations(rotationCount);
}

// Adds to the running bonus, so it belongs once at the end of a run. With a bonus of 20, a longest
// fall of 37,000 units, 4 rotations and multiplier 2, the bonus becomes 20 + 150 + 40 = 210 and
// the score 420.
void Stats::EventSuccessfulFinish()
{
    if (QV_Sound* sound = Sound())
        sound->Play(sgFinish, 0, 0);
    long n = long(std::int32_t(QVFuncs::OffsetUnitsToTileUnits(itsMaxFreeFall)));
    Announce("Max Free-fall Bonus: %1 x %2", n, 50L);
    Bonus(itsBonus + n * 50);
    long m = itsMaxRotations;
    Announce("Max Rotations Bonus: %1 x %2", m, 10L);
    Bonus(itsBonus + m * 10);
    // Must come after both bonuses. The cast makes the product a long double, so it cannot
    // overflow 32 bits.
    Score((long double)itsBonus * itsMultiplier);
}

// The pointer, like those of the other display methods, is good until the same text is written
// again or reset. This figure is rounded, so 16,000 units show as 2 tiles.
const char* Stats::Distance()
{
    itsDistanceChanged = false;
    itsDistanceText = Format("%.0Lf", (long double)itsDistance / 10000);
    return itsDistanceText.c_str();
}

const char* Stats::Speed()
{
    itsSpeedChanged = false;
    // Units per update times 54 updates a second, over 10,000 units a tile: a speed of 500 gives
    // 2.70, padded to seven characters.
    float tilesPerSecond = float(std::int32_t(itsCurrentSpeed * 54)) / 10000.0f;
    itsSpeedText = Format("%7.2f", double(tilesPerSecond));
    return itsSpeedText.c_str();
}

const char* Stats::Time()
{
    itsTimeChanged = false;
    itsTimeText = Format("%ld", long(itsTime / 54));
    return itsTimeText.c_str();
}

const char* Stats::Score()
{
    itsScoreChanged = false;
    itsScoreText = Format("%.0Lf", itsScore);
    return itsScoreText.c_str();
}

const char* Stats::Bonus()
{
    itsBonusChanged = false;
    itsBonusText = Format("%ld", long(itsBonus));
    return itsBonusText.c_str();
}

const char* Stats::Multiplier()
{
    itsMultiplierChanged = false;
    itsMultiplierText = Format("%ld", long(itsMultiplier));
    return itsMultiplierText.c_str();
}

const char* Stats::MaxRotations()
{
    itsMaxRotationsChanged = false;
    itsMaxRotationsText = Format("%ld", long(itsMaxRotations));
    return itsMaxRotationsText.c_str();
}

const char* Stats::Catches()
{
    itsCatchesChanged = false;
    itsCatchesText = Format("%ld", long(itsCatches));
    return itsCatchesText.c_str();
}

const char* Stats::MaxFreeFallDistance()
{
    itsMaxFreeFallChanged = false;
    // Whole tiles by integer division, so 16,000 units show as 1, unlike the rounded distance.
    itsMaxFreeFallText = Format("%ld", long(itsMaxFreeFall / 10000));
    return itsMaxFreeFallText.c_str();
}
