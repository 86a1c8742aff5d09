/*
 * Prints the size and first twelve characters of the messages in a client's read list, first after
 * Play, then those added by a purchase and by a pick; the body itself asserts nothing.
 */
#include "server/server_fixture.h"
#include <iostream>
namespace Korvane::Server {
class Probe : public ServerFixture {};
TEST_F(Probe, Sizes) {
    LineClient& ana = Play("{}");
    for (const auto& m : ana.read) std::cout << m.size() << " " << m.substr(0, 12) << "\n";
    const size_t n = ana.read.size();
    ana.Act("Buy|fish|1");
    for (size_t i = n; i < ana.read.size(); ++i) std::cout << "act " << ana.read[i].size() << " " << ana.read[i].substr(0, 12) << "\n";
    const size_t m = ana.read.size();
    ana.Send("pick|1"); ana.Await("snap");
    for (size_t i = m; i < ana.read.size(); ++i) std::cout << "pick " << ana.read[i].size() << " " << ana.read[i].substr(0, 12) << "\n";
}
}
