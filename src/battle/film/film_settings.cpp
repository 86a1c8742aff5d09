/*
 * Copies the visual profile and the interface preset into static members of the film, its effects,
 * its ball builder and its camera director. Two callbacks carry the values: the profile's is split
 * between two helpers by section, and the preset's writes its pair of flags directly.
 */
#include "battle/film/film_settings.h"

#include "battle/film/battle_film.h"
#include "battle/film/battle_fx.h"
#include "battle/film/cam_director.h"
#include "battle/film/fx_balls.h"
#include "ui/kit/settings.h"

namespace Korvane::Battle::Director {
namespace {

// These flags steer how BattleFilm builds its ships, so a change to the decorations shows on ships
// built afterwards, not on those already standing.
void FollowShips(const VsShips& ships) {
    BattleFilm::BattleDeco = ships.battleDeco;
    BattleFilm::RecDeco = ships.recDeco;
    BattleFilm::ConvoyNavyGold = ships.convoyNavyGold;
    BattleFilm::PowderBlastOn = ships.powderBlastOn;
}

// Values are copied as they stand, with no range check here.
void FollowBattle(const VsBattle& battle) {
    BallBuild::PhysMiss = battle.physMiss;
    BattleFilm::SinkingV2 = battle.sinkingV2;
    BattleFilm::SurrenderFlagOn = battle.surrenderFlag;

    BattleFx::SmokeSplitOn = battle.smokeSplitOn;
    BattleFx::SmokeSplitDepth = battle.smokeSplitDepth;
    BattleFx::SmokeSplitCap = battle.smokeSplitCap;
    BattleFx::SmokeSplitAlphaMul = battle.smokeSplitAlphaMul;
    BattleFx::MagBlastOn = battle.magBlastOn;
    BattleFx::MagBlastScale = battle.magBlastScale;
    BattleFx::MagBlastDur = battle.magBlastDur;
    BattleFx::MagBlastMinK = battle.magBlastMinK;

    BattleCamDirector::FpvDroneOn = battle.fpvDrone;
    BattleCamDirector::HoldPolish = battle.holdPolish;
    BattleCamDirector::DroneMaxSpeed = battle.droneMaxSpeed;
    BattleCamDirector::DroneBankDeg = battle.droneBankDeg;
    BattleCamDirector::DroneMinAlt = battle.droneMinAlt;
    BattleCamDirector::DroneSmoothT = battle.droneSmoothT;
}

}  // namespace

void FollowFilmSettings() {
    // Neither callback captures anything and both write statics alone, so they depend on no
    // particular film being alive.
    GameSettings::FollowVisual([](const VisualProfile& profile) {
        FollowShips(profile.ships);
        FollowBattle(profile.battle);
    });
    GameSettings::FollowUi([](const UiPreset& preset) {
        BattleFilm::WindCompass3D = preset.battleHud.windCompass3D;
        BattleFilm::WaterOrderArrow = preset.battleHud.waterOrderArrow;
    });
}

}  // namespace Korvane::Battle::Director
