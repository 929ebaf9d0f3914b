#pragma once

#include <climits>
#include <cstdint>
#include <string>

class Ball;
class QV_Sound;
class StatsSink;

/// The figures of the current run: distance, speed, time, catches, the longest free fall,
/// the most rotations of one tile, bonus, multiplier and score. Distances are in offset
/// units, speeds in offset units per update, time in updates. Each figure keeps a display
/// text and a changed flag for the statistics window.
class Stats
{
public:
    /// Figures of a run that plays its bonus sounds through `sound` and sends its
    /// announcements to `sink`; neither is owned, either may be null.
    Stats(QV_Sound* sound, StatsSink* sink);

    void Reset();
    /// Sets every changed flag, so that the next window update rewrites every field.
    void DirtyAll();
    /// Called after every update with the ball's speed truncated toward zero.
    void Speed(long speed)
    {
        itsCurrentSpeed = std::int32_t(speed);
        // Within the quiet window the distance is all that changes (Distance would store it
        // and set its flag, nothing more); anywhere else Distance takes the whole rule.
        const std::int64_t d = itsDistance + speed;
        if (d >= itsQuietFrom && d < itsQuietTo)
        {
            itsDistanceChanged |= d != itsDistance;
            itsDistance = d;
        }
        else
            Distance(d);
        // Every update changes the speed's figure and the time.
        itsSpeedChanged = true;
        Time(itsTime + 1);
    }
    /// The sound driver the bonus sounds play through.
    QV_Sound* Sound() const { return pItsSound; }

    // Free fall.
    void ResetFreeFallDistance();
    /// The distance since the free fall began, 0 when none is in progress. A distance
    /// beyond the 32-bit range gives −2^31, as the extended-precision conversion that
    /// always gave this figure did.
    long CurrentFreeFallDistance() const
    {
        if (!itsInFreeFall)
            return 0;
        std::int64_t fall = itsDistance - itsFreeFallStart;
        return fall >= INT32_MIN && fall <= INT32_MAX ? long(fall) : long(INT32_MIN);
    }
    void UpdateFreeFallData()
    {
        if (!itsInFreeFall)
            return;
        long fall = CurrentFreeFallDistance();
        if (fall > itsMaxFreeFall)
            MaxFreeFallDistance(fall);
    }

    // Setters: store the value and set the changed flag when it differs.
    /// The distance in whole offset units (the sum of the whole speeds of every update).
    void Distance(std::int64_t d)
    {
        if (d != itsDistance)
        {
            itsDistance = d;
            itsDistanceChanged = true;
            UpdateFreeFallData();
        }
        // Within the band of distances that gave the multiplier last set here, the
        // multiplier is the same: it changes only at whole hundreds of tiles.
        if (itsDistance >= itsMultiplierFrom && itsDistance < itsMultiplierTo)
        {
            NoteQuietWindow();
            return;
        }
        Multiplier(MultiplierFor(itsDistance));
        NoteMultiplierBand();
    }
    void Time(long t)
    {
        if (t != itsTime)
        {
            itsTime = std::int32_t(t);
            itsTimeChanged = true;
        }
    }
    void Score(long double s);
    void Bonus(long b);
    void Multiplier(long m)
    {
        itsMultiplierFrom = 1;
        itsMultiplierTo = 0;
        NoteQuietWindow();
        if (m != itsMultiplier)
        {
            itsMultiplier = std::int32_t(m);
            itsMultiplierChanged = true;
        }
    }
    void MaxRotations(long r);
    void Catches(long c);
    void MaxFreeFallDistance(long d)
    {
        if (d != itsMaxFreeFall)
        {
            itsMaxFreeFall = std::int32_t(d);
            itsMaxFreeFallChanged = true;
            NoteQuietWindow();
        }
    }

    // Events from the tiles.
    void EventStartFreeFall(Ball*)
    {
        itsInFreeFall = 1;
        itsFreeFallStart = itsDistance;
        NoteQuietWindow();
    }
    void EventEndFreeFall()
    {
        itsInFreeFall = 0;
        NoteQuietWindow();
    }
    void EventTroughCatch(Ball* ball);
    void EventTileRotate(long rotationCount);
    void EventSuccessfulFinish();
    void AwardCatchBonus(double freeFall);

    // Display texts; each clears its own changed flag.
    const char* Distance();
    const char* Speed();
    const char* Time();
    const char* Score();
    const char* Bonus();
    const char* Multiplier();
    const char* MaxRotations();
    const char* Catches();
    const char* MaxFreeFallDistance();

    // Raw figures.
    std::int64_t DistanceValue() const { return itsDistance; }
    long CurrentSpeedValue() const { return itsCurrentSpeed; }
    long double ScoreValue() const { return itsScore; }
    long BonusValue() const { return itsBonus; }
    long MultiplierValue() const { return itsMultiplier; }
    long MaxRotationsValue() const { return itsMaxRotations; }
    long CatchesValue() const { return itsCatches; }
    long TimeValue() const { return itsTime; }
    long MaxFreeFallValue() const { return itsMaxFreeFall; }
    bool IsInFreeFall() const { return itsInFreeFall != 0; }

    // Changed flags, read and cleared by the statistics window.
    bool itsDistanceChanged = true;
    bool itsSpeedChanged = true;
    bool itsTimeChanged = true;
    bool itsScoreChanged = true;
    bool itsBonusChanged = true;
    bool itsMultiplierChanged = true;
    bool itsMaxRotationsChanged = true;
    bool itsCatchesChanged = true;
    bool itsMaxFreeFallChanged = true;

    /// The multiplier for a distance in offset units: 1 for the first 100 tiles, then one
    /// more for every further 100. The figure is the two divisions in tiles, in extended
    /// precision, truncated to 32 bits; for whole distances from 0 to 2^53 they give the
    /// integer quotient exactly, which is what is computed there.
    static long MultiplierFor(std::int64_t distance)
    {
        if (distance >= 0 && distance < kExactDistances)
            return long(std::int32_t(distance / 1000000 + 1));
        return MultiplierInTiles((long double)distance);
    }
    /// The divisions in tiles themselves, for any distance.
    static long MultiplierInTiles(long double distance);

private:
    /// Whole distances below this (2^53) take the integer quotient in MultiplierFor.
    static constexpr std::int64_t kExactDistances = std::int64_t(1) << 53;

    /// Sends the announcement `format` in the player's language, its %1, %2 … the whole
    /// numbers `args`, to the sink; written only when the sink hears it.
    template <typename... Args> void Announce(const char* format, Args... args);
    /// The distances, from itsMultiplierFrom up to but not including itsMultiplierTo, for
    /// which MultiplierFor gives the multiplier it has just given for the distance now.
    void NoteMultiplierBand()
    {
        if (itsDistance >= 0 && itsDistance < kExactDistances)
        {
            itsMultiplierFrom = itsDistance / 1000000 * 1000000;
            itsMultiplierTo = itsMultiplierFrom + 1000000 < kExactDistances
                                  ? itsMultiplierFrom + 1000000
                                  : kExactDistances;
        }
        NoteQuietWindow();
    }
    /// Makes the quiet window the distances at which Distance stores the distance and sets
    /// its flag and does nothing else: those of the multiplier's band that, in a free fall,
    /// make no fall longer than the longest. Called whenever one of those changes.
    void NoteQuietWindow()
    {
        itsQuietFrom = itsMultiplierFrom;
        itsQuietTo = itsMultiplierTo;
        // A fall no longer than the longest one, from the start of this one, is no new
        // record; a longer one, and one beyond the 32-bit range of falls, is left to the
        // whole rule.
        if (!itsInFreeFall)
            return;
        std::int64_t longest;
        if (__builtin_add_overflow(itsFreeFallStart, std::int64_t(itsMaxFreeFall), &longest))
        {
            // Past the top every distance is within the longest fall; past the bottom none is.
            if (itsMaxFreeFall < 0)
                itsQuietTo = INT64_MIN;
        }
        else if (longest < itsQuietTo)
            itsQuietTo = longest + 1;
    }

    QV_Sound* pItsSound;
    StatsSink* pItsSink;
    std::int64_t itsDistance = 0;
    std::int32_t itsCurrentSpeed = 0;
    long double itsScore = 0;
    std::int32_t itsBonus = 0;
    std::int32_t itsMultiplier = 0;
    std::int32_t itsMaxRotations = 0;
    std::int32_t itsCatches = 0;
    std::int32_t itsTime = 0;
    std::int32_t itsMaxFreeFall = 0;
    std::int64_t itsFreeFallStart = 0;
    /// The band of NoteMultiplierBand; empty (From above To) when none is known.
    std::int64_t itsMultiplierFrom = 1;
    std::int64_t itsMultiplierTo = 0;
    /// The quiet window of NoteQuietWindow, from itsQuietFrom up to but not including
    /// itsQuietTo; empty (From above To) when none is known.
    std::int64_t itsQuietFrom = 1;
    std::int64_t itsQuietTo = 0;
    std::int16_t itsInFreeFall = 0;
    std::string itsDistanceText;
    std::string itsSpeedText;
    std::string itsScoreText;
    std::string itsBonusText;
    std::string itsMultiplierText;
    std::string itsMaxRotationsText;
    std::string itsCatchesText;
    std::string itsTimeText;
    std::string itsMaxFreeFallText;
};
