/*
 * Runs the link between the flat client and the game server, from the first version request to the
 * values that the screens draw. Connect asks over HTTP for the server's build. ProbeAnswered then
 * either announces an update or opens the socket, and from there on Update calls Pump once a frame
 * to turn socket events into calls of Handle. Handle sorts messages by their first word into the
 * world picture, snapshots, rows of state and market, and the sign-in exchange, and each handler
 * writes plain fields that the drawing code reads. Commands travel the other way through the
 * outbox, which Pump empties only after reading what came in.
 */
#include "legacy/prototypes/thin_client.h"

#include "core/format.h"
#include "core/log.h"
#include "core/parse.h"
#include "core/text.h"
#include "engine/loop/engine.h"
#include "engine/platform/preferences.h"
#include "net/http_client.h"
#include "net/websocket_client.h"
#include "online/default_host.h"
#include "protocol/action_lines.h"
#include "protocol/fleet_lines.h"
#include "protocol/port_lines.h"
#include "protocol/session_lines.h"
#include "protocol/snapshot_line.h"

#include <chrono>

namespace Korvane {
namespace {

constexpr double ProbeSeconds = 4;
// 100-nanosecond ticks from the first of January of the year 1 to 1970.
constexpr std::int64_t TicksToUnixEpoch = 621355968000000000;

// Seeds the action counter. A second holds ten million ticks, so as long as the clock moves
// forward, a later run starts its numbers above those that an earlier run reached by adding one
// per action.
std::int64_t TicksNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return TicksToUnixEpoch +
           std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// The bar separates the fields of a line, so a name typed as "A|B" must go out as "A B" or it
// would read as two fields. The slot search in SignInLine compares with the same cleaned form,
// since that is the name under which the captain was started.
std::string NoBars(std::string text) {
    std::ranges::replace(text, '|', ' ');
    return text;
}

}  // namespace

// The text goes into the line unchanged, so a caller must pass none with a bar in it.
std::string ActArgument(std::string_view text) {
    return std::string(text);
}

std::string ActArgument(int number) {
    return std::to_string(number);
}

// A null store selects the device's own accounts, so the pointer is set from here on and the
// sign-in code uses it without a check.
NetClient::NetClient(std::shared_ptr<AccountStore> store)
    : ip(DefaultHost::Address),
      actSeq(TicksNow()),
      accounts(store ? std::move(store) : std::make_shared<DeviceAccounts>()) {}

// Defined here and not in the header, because destroying the two unique pointers needs the full
// types of the transfer and the socket, which the header only declares.
NetClient::~NetClient() = default;

void NetClient::Start() {
    Engine::TargetFrameRate = 60;
    // The present value serves as the fallback, so a first run keeps the default host and captain
    // name.
    ip = Preferences::GetString(PrefIp, ip);
    capName = Preferences::GetString(PrefName, capName);
    layer.emplace(0, [this] { DrawGui(); });
}

void NetClient::OnDestroy() {
    Disconnect();
}

// The address is stored as typed and trimmed only for use. Disconnect has to come before the new
// probe is made, since it clears the probe as well as the socket. The status must begin with
// "Connecting", because Pump takes that word as the sign that an unopened socket is still on its
// way.
void NetClient::Connect() {
    Preferences::SetString(PrefIp, ip);
    Preferences::SetString(PrefName, capName);
    Disconnect();
    status = "Connecting to " + ip + " ...";
    host = std::string(Trim(ip));
    // The probe may find a newer build, in which case no socket is opened.
    probe = std::make_unique<Net::HttpTransfer>(
        Net::HttpRequest{.url = HttpRoot(host) + std::string(VersionPath),
                         .timeoutSeconds = ProbeSeconds,
                         .stallSeconds = ProbeSeconds,
                         .maxBytes = 4096});
}

void NetClient::Disconnect() {
    // What a replaced connection still has to say is never read.
    probe.reset();
    sock.reset();
    // Commands meant for the old connection must not go out on the next one.
    outbox.clear();
    connected = false;
}

void NetClient::Cmd(std::string line) {
    if (connected) outbox.push_back(std::move(line));
}

void NetClient::OnFocus(bool focused) {
    if (focused) update.FocusRegained();
}

void NetClient::Update() {
    // Sees the connected flag as it stood before this frame's socket events, which Pump reads just
    // after.
    update.Trigger(connected);
    Pump();
    ReadInput();
}

// Only a good answer with at least two fields and a number above BuildNo counts as an update:
// "254|pkg" announces build 254, while "253|pkg", a failed request or an unreadable number goes on
// to the socket. The response is held in a local because the probe is released before its fields
// are used.
void NetClient::ProbeAnswered() {
    const Net::HttpResponse answer = probe->Response();
    probe.reset();
    const Wire::Fields fields(Trim(answer.body));
    const std::optional<int> build = fields.Get<int>(0);
    if (answer.Ok() && fields.size() >= 2 && build && *build > BuildNo) {
        update.Announce(HttpRoot(host) + fields.Text(1), *build,
                        HttpRoot(host) + "content/manifest.json");
        status = Format("Update required: build {0} (yours {1})", *build, BuildNo);
        return;
    }
    // DrawPanels chooses between the connect form and the update panel by this address alone, so
    // it is emptied to bring the form back.
    update.updateUrl.clear();
    OpenSocket();
}

void NetClient::OpenSocket() {
    sock = std::make_unique<Net::WebSocketClient>(WsRoot(host));
}

// The probe is looked at first, so a socket that it opens is polled in the same call. Events are
// handled in the order in which they came, and the outbox goes out last.
void NetClient::Pump() {
    if (probe && probe->Done()) ProbeAnswered();
    if (!sock) return;
    for (Net::WebSocketEvent& event : sock->Poll()) {
        switch (event.kind) {
            case Net::WebSocketEvent::Kind::Opened: {
                // Means that the socket is open, not that the sign-in is over. Cmd accepts lines
                // from this moment.
                connected = true;
                status = "Connected";
                // Signs in as the game does: an account registered on the first visit.
                const Account account = accounts->Load(host);
                sock->Send(account.HasToken()
                               ? Wire::Write(Wire::Auth{.id = account.id, .secret = account.secret})
                               : Wire::Write(Wire::Register{}));
                break;
            }
            case Net::WebSocketEvent::Kind::Message: Handle(event.text); break;
            case Net::WebSocketEvent::Kind::Closed:
                status = event.text.empty() ? "Disconnected" : "Error: " + event.text;
                connected = false;
                outbox.clear();
                break;
        }
        if (!sock) return;  // a refused sign-in closes the connection
    }
    if (!connected) {
        // With "Connecting" in the status the socket has not opened yet and is kept. Any other
        // text here means that it closed, so it is dropped and the next frames return early.
        if (sock && !status.starts_with("Connecting")) sock.reset();
        return;
    }
    // Lines leave in the order in which Cmd took them.
    while (!outbox.empty()) {
        sock->Send(std::move(outbox.front()));
        outbox.pop_front();
    }
}

// Each answer sends the next step: an issued account is followed by Auth, its acceptance by Hello,
// and the list of slots by PickSlot or StartCaptain.
void NetClient::SignInLine(std::string_view message) {
    const Wire::Fields line(message);
    if (const auto issued = Wire::Read<Wire::AccountIssued>(line)) {
        if (!accounts->Save(host, {issued->id, issued->secret})) {
            Log::Warn("The account for {0} lasts only for this run", host);
        }
        // Sent whether or not the save succeeded, so that the player can still sail in this run.
        sock->Send(Wire::Write(Wire::Auth{.id = issued->id, .secret = issued->secret}));
    } else if (Wire::Read<Wire::AuthOk>(line)) {
        sock->Send(Wire::Write(Wire::Hello{NoBars(capName), nation, std::nullopt}));
    } else if (const auto refused = Wire::Read<Wire::AuthError>(line)) {
        // Only the Bad reason drops the stored account. After other refusals, such as a build too
        // old, it is kept for a later try.
        if (refused->reason == Wire::AuthError::Bad) accounts->Forget(host);
        status = refused->reason == Wire::AuthError::Update
                     ? "Refused: this build is too old for the server"
                     : "Refused: " + refused->reason;
    } else if (const auto slots = Wire::Read<Wire::CaptainSlots>(line)) {
        // The captain of that name sails on; a new name starts a new captain.
        for (size_t i = 0; i < slots->slots.size(); ++i) {
            if (slots->slots[i] && slots->slots[i]->name == NoBars(capName)) {
                // The server counts slots from 1, so a match at index 0 asks for slot 1. Empty
                // slots are passed over and the first match wins.
                sock->Send(Wire::Write(Wire::PickSlot{static_cast<int>(i) + 1}));
                return;
            }
        }
        sock->Send(Wire::Write(
            Wire::StartCaptain{.nation = nation, .name = NoBars(capName), .female = false}));
    } else if (const auto failed = Wire::Read<Wire::StartError>(line)) {
        notice = "Refused: " + failed->code;
    }
}

// A message that does not parse ends here as a status text and leaves the connection open. Sign-in
// lines are looked at only with a socket, since most of them are answered through it.
void NetClient::Handle(std::string_view message) {
    try {
        if (message.starts_with("welcome|")) {
            HandleWelcome(message);
        } else if (message.starts_with("state|") || message.starts_with("res|")) {
            HandleBlock(message);
        } else if (message.starts_with("snap|")) {
            HandleSnapshot(message);
        } else if (sock) {
            SignInLine(message);
        }
    } catch (const ParseError& fault) {
        status = "Parse error: " + std::string(fault.what());
    }
}

void NetClient::HandleWelcome(std::string_view message) {
    const std::optional<Wire::Welcome> welcome = Wire::Read<Wire::Welcome>(message);
    // A hello without a version is always answered with the world's picture.
    if (!welcome || !welcome->world) throw ParseError("a welcome without the world's picture");
    const Wire::WorldPicture& world = *welcome->world;
    // The size in world units: a picture 2000 cells wide at a scale of 20 covers 40000 units.
    mapW = world.scale * static_cast<float>(world.width);
    mapH = world.scale * static_cast<float>(world.height);
    Image picture(world.width, world.height);
    for (int y = 0; y < world.height; ++y) {
        for (int x = 0; x < world.width; ++x) {
            // The mask runs row by row, so in a picture 100 cells wide the cell x 3, y 2 is number
            // 203. Kind 2 is painted sandy, kind 1 a lighter blue and any other value a darker
            // blue.
            const auto kind = world.mask[static_cast<size_t>(x + y * world.width)];
            picture.Set(x, y,
                        kind == 2   ? Color(0.72f, 0.66f, 0.46f)
                        : kind == 1 ? Color(0.2f, 0.42f, 0.66f)
                                    : Color(0.12f, 0.3f, 0.55f));
        }
    }
    // Until this is set, DrawWorld draws nothing and the map takes no drag or tap.
    mapTex = Texture::Create(std::move(picture), {.filter = Filter::Bilinear});
    ports.clear();
    for (const Wire::WorldPicture::Port& port : world.ports) {
        ports.push_back({port.id, port.name, port.pos.x, port.pos.y, port.type, port.owner});
    }
    status = Format("In the world: {0} ports", ports.size());
}

void NetClient::HandleSnapshot(std::string_view message) {
    const Wire::Fields line(message);
    // The value is not kept; the call is there to refuse a line whose number does not read.
    line.Require<std::int64_t>(1);  // the snapshot's number
    const std::optional<Wire::Snapshot> snap = Wire::Read<Wire::Snapshot>(line);
    if (!snap) throw ParseError("a snapshot too short");
    // Each ship as it stands on the line, the drawing deciding what an unknown kind or culture
    // looks like. All is read before anything is applied.
    std::vector<ShipV> around;
    // The first part of an entry is not used: "7:100:200:90:1:3" gives x 100, y 200, heading 90,
    // fl 1 and cu 3.
    for (const std::string_view entry : SplitNonEmpty(line[6], ';')) {
        const Wire::Fields ship(entry, ':');
        around.push_back({ship.Require<float>(1), ship.Require<float>(2), ship.Require<float>(3),
                          ship.Require<int>(4), ship.Require<int>(5)});
    }
    date = snap->date;
    const Wire::FleetStatus& you = snap->status;
    youX = you.pos.x;
    youY = you.pos.y;
    youH = you.heading;
    youSp = you.speed;
    gold = you.gold;
    // A dash stands for being at sea, and the screens test for exactly that text.
    dock = you.dock.empty() ? "-" : you.dock;
    youSup = you.supplyDays;
    youName = you.name;
    notice = snap->notice;
    ships = std::move(around);
    // Only the first snapshot moves the view to the player, so later ones do not undo a drag.
    // DrawWorld also takes the flag as the sign that the player's position is known.
    if (!hasCentered) {
        center = {youX, youY};
        hasCentered = true;
    }
}

// Rows are applied one by one, so when a row fails to read, the rows before it stay applied and
// those after it are not looked at.
void NetClient::HandleBlock(std::string_view message) {
    for (const std::string_view row : SplitNonEmpty(message, '\n')) {
        const Wire::Fields line(row);
        if (line[0] == Wire::Result::Key) {
            // The number is not matched with the action: any answer is news of the last one.
            notice = line[2].empty() ? "Done" : "Refused: " + line.Text(2);
        } else if (const auto state = Wire::Read<Wire::State>(line)) {
            // The summary must read whole, before any of the row is applied: the reader shared
            // with the game takes a number that does not read as 0.
            const auto summary =
                std::tuple(line.Require<int>(5), line.Require<int>(6), line.Require<int>(7),
                           line.Require<int>(8), line.Require<int>(9), line.Require<int>(10));
            cargo.clear();
            for (const auto& [good, amount] : state->cargo)
                cargo[good] = amount;
            std::vector<std::string> fleet;
            for (const Ship& ship : state->ships)
                fleet.push_back(ship.name + " (" + ship.cls + ")");
            fleetTxt = Join(fleet, "  ");
            // The order must match the tuple above: fields 5 to 10 are hold, used, crew, crewMax,
            // repairCost and supplyCost.
            std::tie(hold, used, crew, crewMax, repairCost, supplyCost) = summary;
        } else if (const auto market = Wire::Read<Wire::Market>(line)) {
            mktPort = market->portName;
            goods.clear();
            for (const Wire::Quote& quote : market->quotes) {
                goods.push_back({quote.good, quote.name, quote.buy, quote.sell, quote.stock});
            }
        }
    }
}

}  // namespace Korvane
