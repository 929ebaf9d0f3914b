#include "tiles/TileKinds.h"

#include "platform/Assert.h"
#include "tiles/PictureSet.h"

// The pictures of each kind; what an index means is said at each. "Four turned" is the
// picture of orientation 0 (up), 1 (right), 2 (down), 3 (left).

PictureSet TileKinds::sgBlock{{"block8.bmp", "block1.bmp"}};
// Four turned.
PictureSet TileKinds::sgElbow{{"Elbow8u.bmp", "Elbow1u.bmp"},
                              {"Elbow8r.bmp", "Elbow1r.bmp"},
                              {"Elbow8d.bmp", "Elbow1d.bmp"},
                              {"Elbow8l.bmp", "Elbow1l.bmp"}};
// Orientation × 4 + animation frame; the frames of one orientation share their mask, and
// down and left use the masks of up and right.
PictureSet TileKinds::sgStraight{
    {"Strai8U0.bmp", "Strai1U.bmp"}, {"Strai8U1.bmp", "Strai1U.bmp"},
    {"Strai8U2.bmp", "Strai1U.bmp"}, {"Strai8U3.bmp", "Strai1U.bmp"},
    {"Strai8R0.bmp", "Strai1R.bmp"}, {"Strai8R1.bmp", "Strai1R.bmp"},
    {"Strai8R2.bmp", "Strai1R.bmp"}, {"Strai8R3.bmp", "Strai1R.bmp"},
    {"Strai8D0.bmp", "Strai1U.bmp"}, {"Strai8D1.bmp", "Strai1U.bmp"},
    {"Strai8D2.bmp", "Strai1U.bmp"}, {"Strai8D3.bmp", "Strai1U.bmp"},
    {"Strai8L0.bmp", "Strai1R.bmp"}, {"Strai8L1.bmp", "Strai1R.bmp"},
    {"Strai8L2.bmp", "Strai1R.bmp"}, {"Strai8L3.bmp", "Strai1R.bmp"},
};
// Four turned waiting, then four turned launched; one mask for all.
PictureSet TileKinds::sgStart{{"Start8iu.bmp", "Start1.bmp"}, {"Start8ir.bmp", "Start1.bmp"},
                              {"Start8id.bmp", "Start1.bmp"}, {"Start8iL.bmp", "Start1.bmp"},
                              {"Start8ou.bmp", "Start1.bmp"}, {"Start8or.bmp", "Start1.bmp"},
                              {"Start8od.bmp", "Start1.bmp"}, {"Start8oL.bmp", "Start1.bmp"}};
// Four turned waiting, then four turned with the ball home; one mask for all.
PictureSet TileKinds::sgFinish{{"Fini_ui8.bmp", "Finish1.bmp"}, {"Fini_ri8.bmp", "Finish1.bmp"},
                               {"Fini_di8.bmp", "Finish1.bmp"}, {"Fini_li8.bmp", "Finish1.bmp"},
                               {"Fini_uo8.bmp", "Finish1.bmp"}, {"Fini_ro8.bmp", "Finish1.bmp"},
                               {"Fini_do8.bmp", "Finish1.bmp"}, {"Fini_lo8.bmp", "Finish1.bmp"}};
PictureSet TileKinds::sgGravity{{"Gravity8.bmp", "Gravity1.bmp"}, {"GravPsh8.bmp", "GravPsh1.bmp"}};
// Four turned.
PictureSet TileKinds::sgTee{{"Tee8u.bmp", "Tee1u.bmp"},
                            {"Tee8r.bmp", "Tee1r.bmp"},
                            {"Tee8d.bmp", "Tee1d.bmp"},
                            {"Tee8l.bmp", "Tee1l.bmp"}};
// Four turned, all alike.
PictureSet TileKinds::sgCross{{"Cross8.bmp", "Cross1.bmp"},
                              {"Cross8.bmp", "Cross1.bmp"},
                              {"Cross8.bmp", "Cross1.bmp"},
                              {"Cross8.bmp", "Cross1.bmp"}};
// Idle, then lit.
PictureSet TileKinds::sgBumper{{"bumperi8.bmp", "bumperi1.bmp"}, {"bumpero8.bmp", "bumpero1.bmp"}};
// The swirl's frames 1, 2, 3.
PictureSet TileKinds::sgWormHole{{"WormHo18.bmp", "WormHo11.bmp"},
                                 {"WormHo28.bmp", "WormHo21.bmp"},
                                 {"WormHo38.bmp", "WormHo31.bmp"}};
// Four turned; a half turn looks the same.
PictureSet TileKinds::sgDoubleElbow{{"DElbow8u.bmp", "DElbow1u.bmp"},
                                    {"DElbow8r.bmp", "DElbow1r.bmp"},
                                    {"DElbow8u.bmp", "DElbow1u.bmp"},
                                    {"DElbow8r.bmp", "DElbow1r.bmp"}};
// Four turned.
PictureSet TileKinds::sgRampUp{{"RampUp8U.bmp", "RampUp1U.bmp"},
                               {"RampUp8R.bmp", "RampUp1R.bmp"},
                               {"RampUp8D.bmp", "RampUp1D.bmp"},
                               {"RampUp8L.bmp", "RampUp1L.bmp"}};
PictureSet TileKinds::sgRampDown{{"RampDn8U.bmp", "RampDn1U.bmp"},
                                 {"RampDn8R.bmp", "RampDn1R.bmp"},
                                 {"RampDn8D.bmp", "RampDn1D.bmp"},
                                 {"RampDn8L.bmp", "RampDn1L.bmp"}};

namespace
{
constexpr bool EachTypeHasOneRow()
{
    for (const TileKind& kind : TileKinds())
    {
        if (kind.type < kEmptyTile || kind.type > kRampDownTile)
            return false;
        int rows = 0;
        for (const TileKind& other : TileKinds())
            rows += other.type == kind.type ? 1 : 0;
        if (rows != 1)
            return false;
    }
    return true;
}
} // namespace

static_assert(EachTypeHasOneRow(), "two rows of the table give the same type code");
static_assert(TileKinds::ButtonsFillTheirRange(),
              "the tile bar's commands must be one number a kind, in a row");

const TileKind& TileKinds::Of(int type)
{
    const TileKind* kind = Find(type);
    QV_ASSERT(kind, "TILEKIND");
    return *kind;
}
