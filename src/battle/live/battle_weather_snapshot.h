// Freezes the weather at sea as a battle is built, so that its film shows the clouds, rain, snow,
// thunder and wind of the place where the fight is, and times the build and the drawing.
#pragma once

#include <string>

namespace Korvane {
class Camera;
}

namespace Korvane::BattleWeather {

// The recorded wind, both 0 when the recording has none.
void Take(double recWindFrom, double recWind);
// Drops the snapshot; the timing and the texts stay for the weather page.
void Clear();
// A layer's height in the film.
float LayerM(int layer);

void BuildStart();
void AddWeather(double seconds);
void CountFrame(double seconds, bool newFrame);
// After a camera has drawn: the build ends with the film camera's first frame.
void Done(const Camera& camera);

std::string TimingLine();
std::string FrameLine();

}  // namespace Korvane::BattleWeather
