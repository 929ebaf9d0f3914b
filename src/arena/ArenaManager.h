#pragma once

#include "ball/TCoordLong.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "platform/TSize.h"
#include "scoring/StatsSink.h"
#include "tiles/TileSite.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Arena;
class ArenaHost;
class Ball;
class Image;
class QV_Sound;
class Stats;
class StatsView;
class TDC;
class Tile;
class TWindow;

/// Owns the arena grid, the ball and the statistics of one document and runs the
/// simulation: every timer tick (Step) lets the tiles animate and, while running, advances
/// the ball by 3 updates (45 in fast forward). A tick draws nothing: once the arena has been
/// drawn, what a tick changes (tiles whose pictures changed, the ball moved) is noted, and
/// a drawing pass of its own (Draw) puts it on a surface. Also places tiles, lays the grid
/// out over the view, paints, and reads and writes the arena.
class ArenaManager : public TileSite, public StatsSink
{
public:
    /// The picture file of the background, beside the executable.
    static constexpr const char* kBackgroundPicture = "backgrou.bmp";

    /// How the grid is laid out over the view's pixels. A new arena manager stretches; the
    /// game lays its arenas out square unless the player turns Square Tiles off.
    enum class Layout
    {
        /// The grid fills the whole view: tiles take the view's shape.
        Stretch,
        /// Square tiles, as large as fit, the grid centred; the margins show the background.
        Square,
    };

    /// A new arena of width × height tiles: a block border around empty tiles, a start
    /// tile, the ball in it. `sound` and `host` are not owned; `host` may be null.
    ArenaManager(int width, int height, QV_Sound* sound, ArenaHost* host);
    ~ArenaManager() override;
    ArenaManager(const ArenaManager&) = delete;
    ArenaManager& operator=(const ArenaManager&) = delete;

    // Persistence (the arena file's grid and gravity switch).
    /// Writes the grid size, every cell in column order and the gravity switch.
    virtual void SaveThySelf(std::ostream& os);
    /// Reads an arena written by SaveThySelf. A damaged arena is refused: the stream's
    /// failbit is set, LastLoadError() says why, and this arena is left unchanged.
    virtual void LoadThySelf(std::istream& is);
    /// Reads an arena as LoadThySelf does from the bytes `text`, from `at` on (which lies in
    /// line `line` of the file); `at` is left right after the last character taken, where a
    /// refusal is found too. False when refused (LastLoadError() says why; this arena is left
    /// unchanged).
    bool LoadText(std::string_view text, std::size_t& at, long line);
    /// The tile type codes of the cells that `text` holds from `at` on (the arena file after
    /// its stamp), each once in the order first met, read as LoadText reads them but without
    /// making the arena or checking more than the types; those before a refusal.
    static std::vector<int> TypesInText(std::string_view text, std::size_t at);
    /// The grid size that `text` gives from `at` on, read as LoadText reads it; false when
    /// it is not one LoadText takes.
    static bool SizeInText(std::string_view text, std::size_t at, int& width, int& height);
    /// Why the last LoadThySelf refused its input; empty after a successful load.
    const std::string& LastLoadError() const { return itsLoadError; }

    // Run control.
    void Start();
    void FastForward();
    void Stop();
    /// Puts the ball on the start tile and every tile and figure back as before the run; an
    /// arena without a start tile gets one, at DefaultStartCell().
    void Reset();
    /// Where Reset puts a start tile into an arena that has none: column 12, row 1, or the
    /// right edge of an arena too small for that.
    TCoordLong DefaultStartCell() const;
    /// One timer tick of the simulation (every 55 ms, and once for a single step): the
    /// tiles' timers, and while running the tick's updates of the ball. Nothing is drawn.
    void Step();
    /// The drawing pass: draws onto `dc` what the ticks since the last pass changed, as they
    /// changed it (the tiles whose pictures changed, in that order, each with the ball kept
    /// on top), then the ball where it has got to. A context with no surface draws nothing
    /// and keeps what is to be drawn for the next pass.
    void Draw(TDC& dc);
    /// The view's tick: Step, then Draw.
    void Timer(TDC& dc);
    void ApplyGravity();
    /// One update of the ball.
    void ProcessBall();
    void ProcessNewContact(TCoordLong tile, int side);
    /// Keeps one start and one finish tile after a tile was placed at `tile`.
    void SpecialProcessing(TCoordLong tile, TDC& dc);
    /// The same with nothing drawn: each block made is noted for the next drawing pass.
    void SpecialProcessing(TCoordLong tile);
    /// The first start tile in column order, or null.
    Tile* GetStartTile();
    /// The finish tile's report that the ball has dropped in: the run stops.
    void SuccessfulFinish() override;
    /// Shows a line in the statistics window, if there is one.
    void SendTextMessage(const char* text) override;
    /// Only a statistics window that shows messages shows a line.
    bool HearsTextMessages() const override;
    long TickCount() const override;
    void StartTicking(Tile* tile) override;
    void GravityChanged() override;
    /// Noted only once the arena has been drawn (Paint or Draw on a surface): until then
    /// the first paint draws everything.
    void NoteRedraw(Tile* tile, bool underBall) override;

    // Editing, layout and drawing.
    /// A new tile of type code 2–15, not yet placed; any other code is a programming error.
    Tile* NewTile(int type);
    /// Places `tile` at (x, y): its position and pixel rectangle are set, and the tile
    /// that was there is deleted.
    void AddTile(long x, long y, Tile* tile);
    void LoadDefaultTiles();
    void LButtonDown(TPoint point, TDC& dc);
    /// Places a tile of `type` at `pos` as a click does: a cell that already holds that kind
    /// turns a quarter turn when `turnSame` (and is left alone otherwise); another kind is
    /// replaced, keeping one start and one finish tile.
    void PlaceTile(TCoordLong pos, int type, bool turnSame, TDC& dc);
    /// The same with nothing drawn: what changed is noted for the next drawing pass.
    void PlaceTile(TCoordLong pos, int type, bool turnSame);
    void RButtonDown(TPoint point, TWindow* parent);
    /// The cell under view pixel `point`; a point in the margins around square tiles, or
    /// outside the view, gives a cell outside the grid (no tile).
    TCoordLong PixelToTileID(TPoint point);
    /// The view pixel of offsets (0–10000) within tile (x, y); (0, 0) outside the grid.
    TPoint ArenaToPixel(long tileX, long tileY, long offsetX, long offsetY);
    /// The view is `size` pixels: the tiles, the ball and the background are laid out again.
    void SetArenaPixelSize(TSize size);
    /// Lays the grid out in `layout` from now on, at once over the current view size.
    void SetLayout(Layout layout);
    Layout GetLayout() const { return itsLayout; }
    /// Zooms the view in: square tiles of `side` pixels, with cell (0, 0)'s top-left corner
    /// at view pixel `origin` (left of or above the view when the grid is scrolled), laid out
    /// at once. Side 0 goes back to the layout over the view. The background stays the
    /// view's size; nothing else changes.
    void SetZoom(int side, TPoint origin);
    /// The side of a zoomed tile, or 0 when the grid is laid out over the view.
    int ZoomSide() const { return itsZoomSide; }
    /// Draws a faint line round every empty cell (EmptyCellGrid) from the next paint on,
    /// where tiles are large enough to show it.
    void ShowGrid(bool on);
    bool GridShown() const { return itsGridShown; }
    /// The view pixel of cell (0, 0)'s top-left corner: (0, 0) when stretched, the margins'
    /// width and height with square tiles.
    TPoint ArenaOrigin() const;
    /// The view pixel of cell (x, y)'s top-left corner.
    TPoint CalculateTilePixelPoint(long x, long y);
    /// The view pixels of cell (x, y) in the layout now, in view or not. While zoomed, a move
    /// of the grid lays out again only the tiles in and round the view: a tile further out
    /// keeps the pixels of an earlier layout (outside the view, where nothing draws it) until
    /// the grid brings it near, so its own rectangle is not to be asked for.
    TRect TileRect(long x, long y);
    /// A tile's width and height in pixels.
    TPoint CalculateTilePixelDimensions();
    TPoint CalculateBallPixelDimensions();
    /// Draws `rect` of the arena (background, tiles, ball) onto `dc`. A repaint of a whole
    /// surface of the arena's size copies the arena as it was composed before (made again
    /// where a tile's picture has changed since), then draws the ball.
    void Paint(TDC& dc, int erase, TRect& rect);
    void DrawBackground(TDC& dc, TRect& rect, TPoint& point) override;
    void DrawTiles(TDC& dc, int erase, TRect& rect);
    void ResetTiles();
    void ShowBall(TDC& dc, TRect* clip);
    void UpdateBallImage(TDC& dc);
    void HideBall(TDC& dc);
    int TrailsOn();
    void DisplayStatusDialog(TWindow* parent);

    // Accessors.
    Arena* GetArena() const { return pItsArena.get(); }
    QV_Sound* GetSound() const { return pItsSound; }
    /// The statistics window of the application, or null.
    StatsView* GetStatsView() const;
    bool IsRunning() const { return itsRunning != 0; }
    /// The global gravity pulls: any switch but 0.
    int GravityOn() const { return itsGravityOn != 0 ? 1 : 0; }
    /// Switches the global gravity on (1) or off (0).
    void GravityOn(int on) { itsGravityOn = std::int16_t(on ? 1 : 0); }
    /// The gravity switch as the arena file keeps it: 0 or 1, or the other number an older
    /// file gave, saturated to 16 bits (a resize and its undo write it back the same).
    int GravitySwitch() const { return itsGravityOn; }
    int CurrentTileType() const { return itsCurrentTileType; }
    void CurrentTileType(int type) { itsCurrentTileType = std::int16_t(type); }
    int UpdatesPerTick() const { return itsUpdatesPerTick; }
    /// Updates of the ball that ticks have rolled since the arena manager was made.
    long UpdatesRolled() const { return itsUpdatesRolled; }
    /// The number UpdatesRolled() gave at the end of the first update after which the ball
    /// was found stopped (before onUpdate, so a stop there counts for the next update), or
    /// 0 when none has been since the last Start or FastForward.
    long StoppedInUpdate() const { return itsStoppedInUpdate; }
    TSize PixelSize() const override { return itsPixelSize; }
    Tile* TileAt(long x, long y) const override;

    /// Called by Timer after every update (after the ball's step and the statistics), for
    /// traces and measurements; empty by default.
    std::function<void()> onUpdate;
    /// Called by AddTile before the tile at (x, y) is replaced, so that an editor can note it
    /// first; empty by default.
    std::function<void(long x, long y)> onReplace;

private:
    /// The placing of PlaceTile: the tile to show, or null when nothing changed; `keepOne`
    /// runs after a tile was replaced.
    Tile* Place(TCoordLong pos, int type, bool turnSame, const std::function<void()>& keepOne);
    /// SpecialProcessing, each block made shown by `show`.
    void KeepOneStartAndFinish(TCoordLong pos, const std::function<void(Tile*)>& show);
    /// Reset, with `start` the arena's first start tile in column order (null: none yet);
    /// with `tilesReset` every tile is in its reset state already and is not reset again.
    void ResetWith(Tile* start, bool tilesReset);
    /// ProcessBall, inlined into the timer's updates.
    [[gnu::always_inline]] inline void UpdateBall(Ball& ball, Arena& arena);
    /// The side of a square tile at the current view size (at least 1).
    int SquareSide() const;
    /// Gives the ball, the background and the tiles their pixels for the current view size
    /// and layout: every tile, or while a zoomed grid moves over the same view, those near
    /// the view before and after the move.
    void LayOut();
    /// The cells whose tiles reach into the view or lie beside one that does, clipped to the
    /// grid (right and bottom exclusive).
    TRect CellsNearView();
    /// The cells whose tiles the drawing passes draw: those near the view at the last layout
    /// (all of them unless zoomed). The other tiles lie outside the view.
    TRect DrawnCells() const;
    struct ComposedArena;
    /// The full repaint from the composed arena; false when it does not apply.
    bool PaintComposed(TDC& dc, const TRect& rect);

    /// Square tiles: laid out square, or zoomed.
    bool Squared() const { return itsZoomSide > 0 || itsLayout == Layout::Square; }

    Layout itsLayout = Layout::Stretch;
    /// The view and the grid's size of the last layout, and the cells it laid out as near
    /// the view.
    TSize itsLaidOutView{-1, -1};
    TSize itsLaidOutGrid{-1, -1};
    TRect itsNearView;
    std::int32_t itsZoomSide = 0;
    TPoint itsZoomOrigin;
    bool itsGridShown = false;
    std::int16_t itsRunning = 0;
    /// Timer ticks since the arena manager was made.
    long itsTickCount = 0;
    std::int16_t itsGravityOn = 1;
    TSize itsPixelSize;
    std::unique_ptr<Image> pItsBackgroundImage;
    std::unique_ptr<Arena> pItsArena;
    /// The ball and the statistics; TileSite's pItsBall and pItsStats show them to the tiles.
    std::unique_ptr<Ball> pItsOwnBall;
    std::unique_ptr<Stats> pItsOwnStats;
    QV_Sound* pItsSound;
    std::int16_t itsCurrentTileType = 2;
    std::int32_t itsUpdatesPerTick = 3;
    long itsUpdatesRolled = 0;
    long itsStoppedInUpdate = 0;
    ArenaHost* pItsHost;
    std::string itsLoadError;
    std::unique_ptr<ComposedArena> pItsComposed;
    /// The arena has been drawn on a surface: ticks note what they change, and the tiles
    /// animated by the clock are visited on the ticks that change their frame.
    bool itsDrawn = false;
    /// A running tick has moved the ball since the last drawing pass.
    bool itsBallMoved = false;
};
