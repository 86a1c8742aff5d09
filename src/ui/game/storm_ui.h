// Whether the screens speak of storms: the chips at sea, and the warnings at the pier.
#pragma once

#include "model/weather_net.h"
#include "online/remote.h"
#include "online/switches.h"
#include "stage/weather_view.h"

namespace Korvane::GameUI {

inline bool StormUi = true;

inline bool WxUiOn() {
    return StormUi && WeatherView::On && Remote::On && Remote::WeatherOn && WeatherNet::HaveWl;
}

}  // namespace Korvane::GameUI
