// A small client of the game server that draws the world flat, in a program of its own: the map,
// the ports, the ships in sight, and the market of the port that the player lies in. It shares no
// state with the game's own link, but signs in as the game does, with the same account store.
#pragma once

#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "legacy/prototypes/thin_update.h"
#include "online/account_store.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

namespace Net {
class HttpTransfer;
class WebSocketClient;
}  // namespace Net

class NetClient : public Component {
public:
    static constexpr int BuildNo = 253;
    static constexpr std::string_view Ver = "0.4.1";
    static constexpr std::string_view Stage = "alpha";
    static constexpr std::string_view VersionPath = "version_world";
    static constexpr float WorldW = 40000;
    static constexpr std::string_view PrefIp = "net_ip";
    static constexpr std::string_view PrefName = "net_name";

    struct PortV {
        std::string id;
        std::string name;
        float x = 0;
        float y = 0;
        std::string type;
        std::string owner;
    };
    struct ShipV {
        float x = 0;
        float y = 0;
        float h = 0;
        int fl = 0;  // 1 pirate, 2 navy
        int cu = 0;  // culture by the server's numbering
    };
    struct GoodV {
        std::string id;
        std::string name;
        int buy = 0;
        int sell = 0;
        int stock = 0;
    };

    // The account store defaults to the device's: the id in the preferences, the secret in
    // protected storage.
    explicit NetClient(std::shared_ptr<AccountStore> accounts = nullptr);
    ~NetClient() override;

    void Connect();
    void Disconnect();
    // Queues a line for the server while connected; drops it otherwise.
    void Cmd(std::string line);
    // An action line, numbered one past the last.
    template <class... Args>
    void Act(std::string_view method, const Args&... args);
    // Applies one whole message from the server.
    void Handle(std::string_view message);

    static std::string HttpRoot(std::string_view host) {
        return "https://" + std::string(host) + "/";
    }
    static std::string WsRoot(std::string_view host) {
        return "wss://" + std::string(host) + "/ws";
    }

    // The screens: every GUI event, and the touch and wheel input of each frame.
    void DrawGui();
    float U() const;
    void Zoom(float k);
    Vec2 ToScreen(float wx, float wy) const;
    void Tap(float sx, float sy, float u);
    static Color OwnerColor(std::string_view owner);

    // Connection and player.
    std::string ip;
    std::string capName = "Captain";
    std::string nation = "portuguese";
    std::string status = "Not connected";
    bool connected = false;
    TexturePtr mapTex;
    float mapW = 0;
    float mapH = 0;
    std::vector<PortV> ports;
    std::vector<ShipV> ships;
    float youX = 0;
    float youY = 0;
    float youH = 0;
    float youSp = 0;
    float youSup = 0;
    std::int64_t gold = 0;
    std::string dock = "-";
    std::string date;
    std::string notice;
    std::string youName;
    bool hasCentered = false;
    std::vector<GoodV> goods;
    std::map<std::string, int, std::less<>> cargo;
    std::string mktPort;
    std::string fleetTxt;
    int hold = 0;
    int used = 0;
    int crew = 0;
    int crewMax = 0;
    int repairCost = 0;
    int supplyCost = 0;
    std::int64_t actSeq = 0;
    int qty = 10;

    // The view.
    Vec2 center{19000, 9000};
    float ppu = 0.3f;
    bool dragging = false;
    bool moved = false;
    bool pinching = false;
    Vec2 downPos{0};
    float prevPinch = 0;
    float mktScroll = 0;

    PackageUpdate update;

    // Lines sent and not yet written to the socket.
    std::deque<std::string> outbox;

private:
    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    void ProbeAnswered();
    void OpenSocket();
    void Pump();
    void SignInLine(std::string_view message);
    void HandleWelcome(std::string_view message);
    void HandleSnapshot(std::string_view message);
    void HandleBlock(std::string_view message);
    void ReadInput();

    void DrawWorld(float u);
    void DrawHud(float u);
    void DrawPanels(float u);
    void DrawMarket(float u);
    Rect BottomBtn(int i) const;
    Rect ConnectPanel() const;

    std::shared_ptr<AccountStore> accounts;
    std::string host;  // of the current connection
    std::unique_ptr<Net::HttpTransfer> probe;
    std::unique_ptr<Net::WebSocketClient> sock;
    std::optional<GuiLayer> layer;
};

// An argument of an action line, written the same in every locale.
std::string ActArgument(std::string_view text);
std::string ActArgument(int number);

template <class... Args>
void NetClient::Act(std::string_view method, const Args&... args) {
    std::string line = "act|" + std::to_string(++actSeq) + "|" + std::string(method);
    ((line += "|" + ActArgument(args)), ...);
    Cmd(std::move(line));
}

}  // namespace Korvane
