// The settings of the manoeuvre model. Each battle has its own, and its host may change any of
// them before the first turn. Names end in their unit: metres, seconds, degrees, V for metres a
// second, K for a factor. Hull, rig and crew thresholds are shares of the ship's full figure.
#pragma once

namespace Korvane::Battle {

struct ManeuverTunables {
    bool TackFixV2 = true;       // Retry a missed tack sooner, and keep a side that can be sailed.
    bool DirectOrderV3 = false;  // Obey move, fire and stance orders.
    bool DoctrineV4 = true;      // A fleet's doctrine overrides its range and tactic.
    bool AlliedStrengthOn = true;  // The computer admiral counts his allies' guns.
    bool AggYawFix = true;         // A ship that presses yaws to bring a loaded broadside to bear.

    // Sailing.
    double IronsFrac = 0.45;    // Within this share of the no-go angle the sails give nothing.
    double CloseHauledDeg = 3;  // Kept clear of the no-go angle.
    double RudderTauS = 2.5;
    double SailPivot = 0.15;  // The share of her turn rate that a ship keeps at a standstill.
    double TackPivot = 0.3;
    double OarPivot = 0.55;
    double CoastDecel = 0.6;  // Multiples of her acceleration.
    double HeaveDecel = 1.2;
    double TackMinV = 0.45;  // A share of her close-hauled speed.
    double StallV = 0.4;
    double TackMinRig = 0.35;
    double BeatHystDeg = 18;  // The goal must lie this far over before she changes tack.
    double BeatMinS = 25;
    double TurnMaxS = 60;
    double SinkS = 40;

    // Rowing.
    double OarWindFree = 0.35;  // A wind up to this strength costs nothing.
    double OarHeadLoss = 0.55;
    double OarDrainS = 240;
    double OarDrainWindS = 60;
    double OarRecS = 90;
    double OarTired = 0.25;

    // Keeping clear.
    int CollPasses = 4;
    double AvoidT = 22;  // Seconds of looking ahead.
    double AvoidM = 12;

    // The line.
    double GapM = 90;
    double GapTrimK = 0.004;  // Sail for each metre out of place.
    double PaceK = 0.9;       // Of the slowest ship's speed.
    double BattleSail = 0.8;
    double ApproachMinDeg = 30;
    double StrictApproachDeg = 12;
    double StrictBandK = 0.8;
    double TurnTogetherDeg = 20;
    double TurnTogetherTolM = 60;
    double SyncSlewDegS = 4;
    double SyncJumpDeg = 60;
    double SyncHoldMinK = 0.3;
    double DriftMinDeg = 10;
    double DriftMaxDeg = 15;
    double ChargeOnK = 1.3;
    double ChargeOffK = 1.1;
    double AbreastGapM = 80;
    double AbreastTrimK = 0.006;
    double ReformLatM = 25;
    double ReformMaxS = 120;
    double BreakLineM = 160;  // Between the two ranks of a breakthrough.

    // Screens and retreats.
    double ScreenGapM = 90;
    double ScreenOutM = 300;
    double ScreenHurtHp = 0.75;
    double ScreenHurtM = 140;
    double RetreatWindDeg = 20;  // How far from straight away a retreat looks for more speed.

    // Ordered manoeuvres.
    int RevTurns = 6;
    int BreakTurns = 8;
    double BreakExitM = 250;
    double GageUp = 0.25;  // The share of the distance that must lie to windward.
    double GageDistK = 1.5;
    double GageRadiusK = 1.2;
    double GageStepDeg = 50;
    double GageSwapDeg = 140;

    // Direct orders.
    double GotoArriveM = 45;
    double GotoLeaveM = 90;
    double GotoSlowM = 150;
    double DemastRigStop = 0.25;

    // Roles and ranges.
    double MerchCrewK = 0.07;  // Men to a hull point, below which she is a merchant.
    double LightStructShare = 0.5;
    double BoardM = 60;
    double PassiveK = 1.3;
    double DefMinK = 0.6;
    double DefMaxK = 1.05;
    double DefPenMargin = 1.1;

    // When a captain withdraws (Wd), rejoins or covers a friend.
    double WdHull = 0.5;
    double WdRig = 0.35;
    double WdRudder = 0.25;
    double WdPressHull = 0.3;
    double WdPressRig = 0.2;
    double RejoinHull = 0.65;
    double RejoinRig = 0.5;
    double WithdrawM = 175;
    double CoverNearM = 250;
    double CoverOutM = 90;
    double CoverHull = 0.65;
    double CoverCrew = 0.6;
    double CorridorM = 60;  // How far he may stray from the wake.

    // The same under the aggressive and the cautious stance.
    double StAggWdHull = 0.25;
    double StAggWdRig = 0.18;
    double StAggPressHull = 0.15;
    double StAggPressRig = 0.1;
    double StCauWdHull = 0.65;
    double StCauWdRig = 0.45;
    double StCauPressHull = 0.45;
    double StCauPressRig = 0.3;
    double StCauCoverHull = 0.55;

    // Boarding.
    double BoardNearM = 180;
    double AggEndOffM = 45;  // An aggressive boarder comes in this far off his prize's end.
    double GrapRelV = 3.5;
    double GrapGapM = 8;
    double GrapRetryS = 8;
    int GrapMaxFails = 2;
    double EvadeM = 250;
    double RepelM = 150;
    double RepelHoldS = 10;
    double RepelShockPerHit = 0.03;
    double RepelCrewPerHit = 0.5;
    double RepelAbort = 0.5;
    double MeleeRate = 0.008;
    double FrontMenPerM = 4;
    double MorOwnK = 4;  // What own and enemy losses do to morale on deck.
    double MorFoeK = 2;
    double FreeboardK = 0.25;
};

}  // namespace Korvane::Battle
