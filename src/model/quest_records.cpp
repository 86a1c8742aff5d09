/*
 * Tells whether a job is done, by steps for exploration jobs that have them and by quantity
 * otherwise, and finds its current step.
 */
#include "model/quest_records.h"

#include <algorithm>
#include <utility>

namespace Korvane {

bool QJob::Done() const {
    const bool exploration = kind >= FirstExplorationKind && kind <= LastExplorationKind;
    if (exploration && !steps.empty()) return step >= std::ssize(steps);
    // A quantity of 0 still asks for one.
    return got >= std::max(qty, 1);
}

const QStep* QJob::Cur() const {
    return step >= 0 && step < std::ssize(steps) ? &steps[step] : nullptr;
}

QStep* QJob::Cur() {
    return const_cast<QStep*>(std::as_const(*this).Cur());
}

}  // namespace Korvane
