// The landmarks of a port town, each of about one cell in the frame and colours of port_city.h:
// its place of worship in the culture's form, a cathedral, a chapel, a castle, a watch tower on
// the shore, a windmill, a convent, a warehouse, the town gate and two pieces of town wall. None
// of them depends on a seed or on the grade; the culture enters only through the palette.
#pragma once

#include "render/towns/brush.h"
#include "render/towns/city_style.h"

namespace Korvane::PortCity {

// Its form follows the palette's tower kind: two front towers (0 and any unknown kind), a spire
// over the front tower (1), a domed mosque with two minarets (2), a five-tier pagoda (3), a
// temple of onion domes (4) or a nave beside a free-standing campanile (5).
void Church(Br& b, const CityStyle& st);
// The church, with a domed crossing and two transepts where its form has a nave (kinds 0, 1, 5
// and unknown ones); a mosque, pagoda or temple stays as the church draws it.
void Cathedral(Br& b, const CityStyle& st);
void Chapel(Br& b, const CityStyle& st);
void Castle(Br& b, const CityStyle& st);
void ShoreTower(Br& b, const CityStyle& st);
void Mill(Br& b, const CityStyle& st);
void Convent(Br& b, const CityStyle& st);
void Warehouse(Br& b, const CityStyle& st);
// Two towers and a bridge over the gateway; the shield and both flags are in `flag`.
void Gate(Br& b, const CityStyle& st, Color flag);
// A straight battlemented wall 1.04 cells long.
void WallPlain(Br& b, const CityStyle& st);
// A run of wall one cell long, with a round tower at its left end and a postern.
void WallRun(Br& b, const CityStyle& st);

}  // namespace Korvane::PortCity
