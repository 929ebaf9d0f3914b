#pragma once

#include "platform/TSize.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AnimationWriter;
class ArenaManager;
class QV_Sound;
class RestRule;

/// How a run is recorded.
struct RecordSettings
{
    TSize size{650, 450};     ///< the pictures' size in pixels
    int every = 1;            ///< a frame every this many timer ticks (1 or more)
    long ticks = 5000;        ///< the run ends after this many ticks if the ball has not finished
    bool fast = false;        ///< fast forward (45 updates a tick) instead of the normal 3
    bool trails = false;      ///< the ball leaves its trail, as with the trails switch on
    bool squareTiles = false; ///< square tiles centred, as the game's Square Tiles setting
    /// When set (not owned), the run also ends on the tick at which this rule finds the
    /// ball at rest; the last frame then shows it resting.
    RestRule* rest = nullptr;
};

/// Rolls an arena from its reset and draws it as the game's view does, tick by tick, into a
/// picture of its own, handing every `every`-th frame to an AnimationWriter. The first
/// frame is the arena at its reset, as the view paints it; the last is the end of the run
/// as the view shows it a tick later (the ball in the lit finish tile when it got there)
/// with the score on it, held for kHoldMs. Every other frame lasts until the next one: `every`
/// ticks of 55 ms, so the animation plays at the game's speed.
///
/// The recorder works on an arena of its own, read from an arena file's bytes, with no
/// document, window or sound: the arena it was read from is never touched.
class RunRecorder
{
public:
    /// The game's timer period.
    static constexpr int kTickMs = 55;
    /// How long the last frame stays.
    static constexpr int kHoldMs = 3000;

    explicit RunRecorder(const RecordSettings& settings);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Reads the arena from the bytes of an arena file. False with the reason in `whyNot`
    /// when they are refused. Nothing drawn depends on what ran before, so the same arena
    /// always gives the same pictures.
    bool Load(std::string_view arenaFile, std::string& whyNot);

    /// The number of frames Record will hand over: the start, every `every`-th tick and
    /// the last tick. Rolls a copy of the arena once without drawing (the runs are
    /// deterministic, so the recording ends on the same tick); needs Load.
    int FrameCount();

    /// Rolls the arena and hands the frames to `writer` (it is not asked to write). After
    /// each frame `progress` (if set) hears the frames done and the frame count; `cancel`
    /// (if set) is looked at before every tick. False with the reason in `whyNot` when the
    /// writer refuses a frame, or when cancelled (then Cancelled() is true). Needs Load;
    /// once only.
    bool Record(AnimationWriter& writer, const std::function<void(int, int)>& progress,
                const std::atomic<bool>* cancel, std::string& whyNot);
    bool Cancelled() const { return itsCancelled; }
    /// Whether the run ended because the ball came to rest (RecordSettings::rest); known
    /// once FrameCount has rolled it.
    bool EndedAtRest() const { return itsEndedAtRest; }

    /// The recorded arena: after Record, as the run left it (ball, tiles, figures).
    ArenaManager& Manager() { return *itsManager; }
    /// Timer ticks and ball updates of the recorded run.
    long Ticks() const { return itsTicks; }
    long Updates() const { return itsUpdates; }

private:
    class Host;
    /// A fresh arena from the bytes Load took, with the recorder's host when `withHost`;
    /// null with the reason in `whyNot` when they are refused.
    std::unique_ptr<ArenaManager> NewArena(bool withHost, std::string& whyNot);
    /// Starts `manager`'s run at the settings' speed.
    void Start(ArenaManager& manager) const;

    RecordSettings itsSettings;
    std::string itsArenaFile;
    std::unique_ptr<QV_Sound> itsSound;
    std::unique_ptr<Host> itsHost;
    std::unique_ptr<ArenaManager> itsManager;
    long itsLastTick = -1; ///< the tick the run ends on, once FrameCount has rolled it
    bool itsEndedAtRest = false;
    long itsTicks = 0;
    long itsUpdates = 0;
    bool itsCancelled = false;
};
