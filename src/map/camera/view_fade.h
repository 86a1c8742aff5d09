// The moment of switching between the two views: its clock, and the vignette and streaks of light
// that hide the cut.
#pragma once

namespace Korvane {

class ViewFade {
public:
    void Begin();
    // True in the step that passes the middle, where the views are switched.
    bool Advance(float seconds);

    bool Running() const { return fadeT >= 0; }
    // 0 at either end and 1 at the cut, along an S-curve.
    float Closeness() const;

    // In the GUI pass. The streaks fly inward on the way down to the deck.
    void Draw(bool toDeck) const;

private:
    float Peak() const;

    float fadeT = -1;
};

}  // namespace Korvane
