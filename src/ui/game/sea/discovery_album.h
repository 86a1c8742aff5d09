// The album of the captain's discovery cards, a category to a page.
#pragma once

namespace Korvane::DiscoveryUI {

void ShowAlbum(int category);
bool AlbumOpen();
void CloseAlbum();

// For every event of the GUI pass.
void DrawAlbum();

}  // namespace Korvane::DiscoveryUI
