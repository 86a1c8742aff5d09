/*
 * Leads a connection from having no account to playing a captain. HandleSessionLine offers each
 * line to the handlers that work in any state, then to one of two sets, chosen by whether the
 * connection has an account. Registering and using a link code only hand out an id and a secret;
 * signing in is a step of its own. After it the client is greeted, sees its slots, and picks or
 * starts a captain, which ends in the server's Play.
 */
#include "server/session.h"

#include "core/format.h"
#include "core/text.h"
#include "protocol/linking_lines.h"
#include "server/game_server.h"
#include "server/line_handlers.h"
#include "server/world_picture.h"

namespace Korvane::Server {
namespace {

// They only spare a player the surprise of "name_taken", so a busy world need not send them all.
constexpr int MostNamesSent = 300;

constexpr std::string_view TooManyAttempts = "rate";

// Does what writes to the store, and names what failed if it does, for the log.
template <class Work>
auto Saving(const std::string& what, Work work) {
    // Only a StorageError is caught, to be thrown again with the name of the work in front. An
    // empty result or a refusal code is no failure and passes through unchanged.
    try {
        return work();
    } catch (const StorageError& error) {
        throw StorageError(Format("{0} could not be saved: {1}", what, error.what()));
    }
}

// The reason has to go out before the connection is closed. Whoever calls this must return at
// once, as the handlers here do.
void Refuse(Connection& connection, std::string_view reason) {
    connection.Send(Wire::AuthError{std::string(reason)});
    connection.server.Close(connection);
}

void Register(Connection& connection, const Wire::Register& line) {
    if (line.build < Wire::ClientBuild) return Refuse(connection, Wire::AuthError::Update);
    // The exchange sets the flag before the account is asked for, so a connection has one attempt,
    // whether or not it succeeds.
    if (std::exchange(connection.registered, true)) return Refuse(connection, TooManyAttempts);
    const auto issued = Saving("a new account for " + connection.address, [&] {
        return connection.server.accounts.Register(connection.address);
    });
    if (!issued) return Refuse(connection, TooManyAttempts);
    connection.Send(Wire::AccountIssued{std::to_string(issued->id), issued->secret});
}

void Authenticate(Connection& connection, const Wire::Auth& line) {
    if (line.build < Wire::ClientBuild) return Refuse(connection, Wire::AuthError::Update);
    const auto account = connection.server.accounts.Verify(line.id, line.secret);
    if (!account) return Refuse(connection, Wire::AuthError::Bad);
    // AuthOk is sent after SignIn has returned, so a sign-in that throws is never reported as
    // done.
    connection.server.SignIn(connection, *account);
    connection.Send(Wire::AuthOk());
}

void UseLinkCode(Connection& connection, const Wire::UseLinkCode& line) {
    Accounts& accounts = connection.server.accounts;
    // Asked before the code is looked at, so past the limit even a right code is turned away.
    // Unlike a failed sign-in, a refusal here leaves the connection open for another try.
    if (!accounts.MayTryLinkCode(connection.address)) {
        return connection.Send(Wire::LinkError{std::string(TooManyAttempts)});
    }
    const auto linked = Saving("a linked device for " + connection.address,
                               [&] { return accounts.UseLinkCode(line.code); });
    if (!linked) return connection.Send(Wire::LinkError{"bad_code"});
    connection.Send(Wire::Linked{std::to_string(linked->id), linked->secret});
}

// Reads the account without a check, so it may be offered only to connections that have one.
void GiveLinkCode(Connection& connection, const Wire::AskLinkCode&) {
    connection.Send(Wire::LinkCode{connection.server.accounts.NewLinkCode(*connection.account)});
}

void GiveLinkInfo(Connection& connection, const Wire::AskLinkInfo&) {
    connection.Send(Wire::LinkInfo());
}

// Each instance takes one type of line and ignores what it says; the answer is the same for all.
template <class OutsideSignIn>
void SayNotSetUp(Connection& connection, const OutsideSignIn&) {
    connection.Send(Wire::LinkError{"tg_off"});
}

void SendSlots(const Connection& connection) {
    Realm& realm = connection.server.realm;
    connection.Send(Wire::UsedNames{realm.store.NewestNames(MostNamesSent)});
    connection.Send(realm.roster.SlotsOf(*connection.account));
}

void Greet(Connection& connection, const Wire::Hello& hello) {
    Wire::Welcome welcome;
    // The picture of the world goes only to a client whose hello names no version.
    if (!hello.version) welcome.world = PictureOf(*connection.server.realm.sim.chart);
    connection.Send(welcome);
    SendSlots(connection);
}

// Never answered with the slots, which would make the client pick again.
void Pick(Connection& connection, const Wire::PickSlot& line) {
    Player* player = connection.server.realm.roster.Load(*connection.account, line.slot);
    if (!player) return connection.Send(Wire::StartError{"empty_slot"});
    connection.server.Play(connection, *player);
}

void Start(Connection& connection, const Wire::StartCaptain& line) {
    if (connection.player) return connection.Send(Wire::StartError{"busy"});
    // The name comes from the client, so no more than its first 40 characters go into the error
    // text.
    const auto made = Saving(
        Format("the new captain \"{0}\" of account {1}", Left(line.name, 40), *connection.account),
        [&] { return connection.server.realm.roster.Create(*connection.account, line); });
    // Create gives either a code that says why not, or the new captain. A failure of the store
    // takes neither way and leaves through Saving.
    if (const auto* code = std::get_if<std::string>(&made)) {
        return connection.Send(Wire::StartError{*code});
    }
    connection.server.Play(connection, *std::get<Player*>(made));
}

void Delete(Connection& connection, const Wire::DeleteSlot& line) {
    // While a captain is in play the line is dropped without an answer. Otherwise the slots are
    // sent again afterwards, so that the client sees what is left.
    if (connection.player) return;
    Saving(Format("the deletion of slot {0} of account {1}", line.slot, *connection.account),
           [&] { connection.server.realm.roster.Delete(*connection.account, line.slot); });
    SendSlots(connection);
}

}  // namespace

bool HandleSessionLine(Connection& connection, const Wire::Fields& line) {
    if (HandleLine(connection, line, GiveLinkInfo, SayNotSetUp<Wire::StartMessengerAuth>,
                   SayNotSetUp<Wire::PollMessengerAuth>, SayNotSetUp<Wire::OAuthLogin>)) {
        return true;
    }
    // A line from the other set finds no handler and gives false, such as a second sign-in on a
    // connection that already has its account.
    return connection.account
               ? HandleLine(connection, line, Greet, Pick, Start, Delete, GiveLinkCode)
               : HandleLine(connection, line, Register, Authenticate, UseLinkCode);
}

}  // namespace Korvane::Server
