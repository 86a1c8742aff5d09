// The player's commands that get no answer: the helm, looks and standing orders. The server echoes
// some of them (Doctrine, Formation) in its state blocks, in the same form.
#pragma once

#include "protocol/line.h"

namespace Korvane::Wire {

// Also enters the port that the fleet lies off; from a port it leaves first.
struct Sail {
    static constexpr std::string_view Key = "sail";
    std::string port;
    static constexpr auto Layout() { return std::tuple(&Sail::port); }
};

struct Leave : BareLine {
    static constexpr std::string_view Key = "leave";
};

struct GoTo {
    static constexpr std::string_view Key = "goto";
    float x = 0;
    float y = 0;
    static constexpr auto Layout() { return std::tuple(&GoTo::x, &GoTo::y); }
};

// Gives up the route.
struct Stop : BareLine {
    static constexpr std::string_view Key = "stop";
};

struct SailMode {
    static constexpr std::string_view Key = "mode";
    int mode = 0;  // 0..3
    static constexpr auto Layout() { return std::tuple(&SailMode::mode); }
};

struct Throttle {
    static constexpr std::string_view Key = "thr";
    float fraction = 0;  // 0..1
    static constexpr auto Layout() { return std::tuple(&Throttle::fraction); }
};

// Held until the next.
struct Turn {
    static constexpr std::string_view Key = "turn";
    float amount = 0;  // -1..1

    static std::optional<Turn> Read(const Fields& line);
    std::string Write() const;
};

// The answers to a Warning.
struct ConfirmWarning {
    static constexpr std::string_view Key = "cfm";
    std::string seq;
    static constexpr auto Layout() { return std::tuple(&ConfirmWarning::seq); }
};

struct CancelWarning {
    static constexpr std::string_view Key = "cnl";
    std::string seq;
    static constexpr auto Layout() { return std::tuple(&CancelWarning::seq); }
};

// Each is 0..Most. One that does not read is none, and the receiver keeps what it had.
struct Doctrine {
    static constexpr std::string_view Key = "bdoc";
    static constexpr int Most = 2;
    std::optional<int> stance;
    std::optional<int> form;
    std::optional<int> fire;

    static std::optional<Doctrine> Read(const Fields& line);
    std::string Write() const;
};

struct Formation {
    static constexpr std::string_view Key = "form";
    int formation = 0;  // 0..2
    static constexpr auto Layout() { return std::tuple(&Formation::formation); }
};

// Swaps that ship with ship 0.
struct Flagship {
    static constexpr std::string_view Key = "flagship";
    int ship = 0;
    static constexpr auto Layout() { return std::tuple(&Flagship::ship); }
};

struct AvatarWear {
    static constexpr std::string_view Key = "avtr_wear";
    std::string slot;
    std::string item;
    static constexpr auto Layout() { return std::tuple(&AvatarWear::slot, &AvatarWear::item); }
};

struct AvatarBuy {
    static constexpr std::string_view Key = "avtr_buy";
    std::string item;
    static constexpr auto Layout() { return std::tuple(&AvatarBuy::item); }
};

}  // namespace Korvane::Wire
