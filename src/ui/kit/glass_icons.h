// The line icons of the glass look. They are white, to be tinted when drawn, and are painted when
// first asked for.
#pragma once

#include "engine/render/fwd.h"
#include "stage/port_elem.h"

namespace Korvane {

namespace LoginScene3D {
// The round button under an icon. It has colours of its own.
const TexturePtr& Glass();

const TexturePtr& IcoHelm();
const TexturePtr& IcoAnchor();
const TexturePtr& IcoSwords();
const TexturePtr& IcoScroll();
const TexturePtr& IcoDoor();
const TexturePtr& IcoExit();
const TexturePtr& IcoKey();
const TexturePtr& IcoYes();
const TexturePtr& IcoNo();
}  // namespace LoginScene3D

namespace GlassUi {
const TexturePtr& IcoBack();
const TexturePtr& IcoClose();
using LoginScene3D::IcoExit;
const TexturePtr& IcoMenu();
const TexturePtr& IcoCannon();

const TexturePtr& IcoCity();
const TexturePtr& IcoMarket();
const TexturePtr& IcoPier();
const TexturePtr& IcoTavern();
const TexturePtr& IcoShop();
const TexturePtr& IcoYard();
const TexturePtr& IcoGuild();
const TexturePtr& IcoPalace();

// The city stands in for a place without an icon of its own.
const TexturePtr& IcoFor(PortElem place);
}  // namespace GlassUi

}  // namespace Korvane
