// The colours that the game's screens share.
#pragma once

#include "core/color.h"

namespace Korvane::GameUI {

// Backdrops and the plainest widgets.
inline constexpr Color ScreenNavy{0.03f, 0.06f, 0.12f};
inline constexpr Color SlateButton{0.16f, 0.2f, 0.28f, 0.97f};  // back, and what is not chosen
inline constexpr Color ConfirmGreen{0.15f, 0.45f, 0.25f, 0.98f};
inline constexpr Color CloseRed{0.5f, 0.2f, 0.18f, 0.98f};
inline constexpr Color HintGrey{0.7f, 0.74f, 0.8f};  // placeholders and empty lists

// The rims of the minimap and the compass, and of the globe.
inline constexpr Color BrassC{0.88f, 0.72f, 0.36f};
inline constexpr Color GlobeRim{0.85f, 0.7f, 0.35f, 0.9f};

// Glass buttons, and the edges of tiles.
inline constexpr Color gGreen{0.15f, 0.45f, 0.25f, 0.97f};
inline constexpr Color gRed{0.55f, 0.22f, 0.18f, 0.97f};
inline constexpr Color gSteel{0.2f, 0.4f, 0.55f, 0.98f};
inline constexpr Color gEdge{0.4f, 0.45f, 0.6f, 0.6f};
inline constexpr Color gEdgeOn{0.4f, 0.8f, 0.5f, 0.75f};

// Values: good, doubtful, bad and idle.
inline constexpr Color cOk{0.55f, 1, 0.6f};
inline constexpr Color cWarnY{1, 0.9f, 0.4f};
inline constexpr Color cBadR{1, 0.5f, 0.45f};
inline constexpr Color cDimG{0.65f, 0.68f, 0.75f};
inline constexpr Color WarnRed{1, 0.6f, 0.5f};  // why a purchase cannot be made

// The selected tab, any other tab or plain button, and the body of a tile.
inline constexpr Color mGold{0.7f, 0.5f, 0.15f, 0.98f};
inline constexpr Color mBlue{0.16f, 0.3f, 0.5f, 0.97f};
inline constexpr Color mTile{0.07f, 0.1f, 0.16f, 0.95f};

// Text on cards. Gold is also the colour of every title.
inline constexpr Color pPale{0.82f, 0.88f, 0.98f};
inline constexpr Color pGold{1, 0.9f, 0.6f};
inline constexpr Color pRed{1, 0.55f, 0.45f};
inline constexpr Color pOrange{1, 0.72f, 0.4f};
inline constexpr Color pProfit{0.45f, 0.95f, 0.5f};

// Buttons on cards.
inline constexpr Color pBrass{0.6f, 0.45f, 0.18f, 0.98f};
inline constexpr Color pBronze{0.55f, 0.42f, 0.24f, 0.98f};
inline constexpr Color pDonate{0.45f, 0.3f, 0.55f, 0.98f};

// The rows of reward cards.
inline constexpr Color rwGreen{0.55f, 1, 0.65f};
inline constexpr Color rwRed{1, 0.55f, 0.5f};
inline constexpr Color rwGold{1, 0.82f, 0.35f};
inline constexpr Color rwFame{0.75f, 0.6f, 1};
inline constexpr Color rwXp{0.45f, 0.85f, 1};
inline constexpr Color rwDebt{1, 0.65f, 0.35f};

}  // namespace Korvane::GameUI
