// Keeps the best of the candidates that it is offered. Of equals, the first stays.
#pragma once

#include <limits>
#include <utility>

namespace Korvane {

template <class Candidate>
struct Best {
    void Offer(Candidate candidate, double candidateScore) {
        if (!(candidateScore > score)) return;
        choice = std::move(candidate);
        score = candidateScore;
    }

    // For a cost or a distance, where less is better.
    void OfferLow(Candidate candidate, double cost) { Offer(std::move(candidate), -cost); }

    Candidate choice{};  // Start it with what should stand when nothing is offered.
    double score = -std::numeric_limits<double>::infinity();
};

}  // namespace Korvane
