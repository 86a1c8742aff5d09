// Lines about hired people and the tavern where they are found.
#pragma once

#include "model/person.h"
#include "protocol/line.h"

namespace Korvane::Wire {

// A message of its own.
struct HiredCaptains {
    static constexpr std::string_view Key = "caps";
    std::vector<Person> fleet;
    std::vector<Person> manor;

    static std::optional<HiredCaptains> Read(const Fields& line);
    std::string Write() const;
};

struct Candidate {
    std::string key;  // what follows the port and a bar in Captain::tavCand
    Person person;
};

// The captains for hire today in one port.
struct Candidates {
    static constexpr std::string_view Key = "cap";
    std::string port;
    int refreshCost = 0;
    std::vector<Candidate> rows;

    static std::optional<Candidates> Read(const Fields& line);
    std::string Write() const;
};

struct Tavern {
    static constexpr std::string_view Key = "tav";
    int sailors = 0;
    int treatCost = 0;
    bool treated = false;
    int captains = 0;
    int captainCap = 0;
    int officers = 0;
    std::vector<Person> recruits;

    static std::optional<Tavern> Read(const Fields& line);
    std::string Write() const;
};

struct RumorRow {
    bool taken = false;
    std::string text;
    std::string reveals;  // a port id, or empty
};

struct Rumors {
    static constexpr std::string_view Key = "rum";
    std::vector<RumorRow> rows;

    static std::optional<Rumors> Read(const Fields& line);
    std::string Write() const;
};

}  // namespace Korvane::Wire
