// Asks the server where a good is best bought or sold, and buys its hot tips.
#pragma once

#include "protocol/report_lines.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane {

class RemoteWorld;

namespace Remote {

struct IntelState {
    Wire::Intel answer;       // its good and mode are those last asked for
    std::string IntelRegion;  // empty for all
    bool IntelWait = false;   // a request is out
    double IntelReqT = 0;     // real time at which it went
    bool IntelDenied = false;
    std::string IntelErr;
    int IntelVer = 0;  // counts the answers
    int64_t IntelReqSeq = 0;
    int64_t IntelBuySeq = 0;
    int intelVerAtBuy = 0;
};

inline IntelState intel;

// Any `mode` but "sell" asks where to buy.
void RequestTradeIntel(std::string good, std::string_view mode, std::string region = {});
void BuyTradeTips(std::string_view good);

void ConnectTradeIntel(RemoteWorld& link);

}  // namespace Remote
}  // namespace Korvane
