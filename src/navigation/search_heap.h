// The queue of the route searches: a binary min-heap. Which of two equal entries comes out first
// decides which of two equal routes is found, so the rules are fixed here and not left to the
// standard library.
#pragma once

#include <cstddef>
#include <vector>

namespace Korvane::Nav {

class Heap {
public:
    struct Node {
        float priority = 0.0f;
        int index = 0;
    };

    bool Empty() const { return nodes.empty(); }
    void Clear() { nodes.clear(); }

    // A new node stays below an equal one.
    void Push(Node node) {
        std::size_t place = nodes.size();
        nodes.push_back(node);
        while (place > 0 && node.priority < nodes[(place - 1) / 2].priority) {
            nodes[place] = nodes[(place - 1) / 2];
            place = (place - 1) / 2;
        }
        nodes[place] = node;
    }

    // Of equal children the left one rises, and neither rises above an equal parent.
    Node Pop() {
        const Node smallest = nodes.front();
        const Node moved = nodes.back();
        const std::size_t count = nodes.size() - 1;
        std::size_t place = 0;
        for (std::size_t child = 1; child < count; child = 2 * place + 1) {
            if (child + 1 < count && nodes[child + 1].priority < nodes[child].priority) {
                ++child;
            }
            if (moved.priority <= nodes[child].priority) {
                break;
            }
            nodes[place] = nodes[child];
            place = child;
        }
        nodes[place] = moved;
        nodes.pop_back();
        return smallest;
    }

private:
    std::vector<Node> nodes;
};

}  // namespace Korvane::Nav
