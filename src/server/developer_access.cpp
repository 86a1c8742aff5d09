/*
 * Turns one-time codes into a lasting right for an account, and keeps lane edits and harbours, all
 * as text records in the world store. MakeCode files a code under its SHA-256 hash; Redeem finds
 * that record by hashing what it is given, and writes the account's right beside it, which Holds
 * looks up. Lane edits and harbours are one record each, of written lines that are read back line
 * by line. Nothing is cached here, so each call asks the store.
 */
#include "server/developer_access.h"

#include "core/crypto.h"
#include "core/format.h"
#include "core/text.h"

namespace Korvane::Server {
namespace {

constexpr std::string_view CodeKey = "developer_code/";
constexpr std::string_view RightKey = "developer/";
constexpr std::string_view LaneEditsKey = "lane_edits";
constexpr std::string_view HarboursKey = "harbours";
constexpr std::string_view Unused = "unused";

// No letter that reads like another: 32 of them, so a random byte picks one evenly.
constexpr std::string_view CodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int CodeGroups = 4;
constexpr int GroupLetters = 5;  // 100 random bits in all

std::string CodeRecordKey(std::string_view code) {
    return std::string(CodeKey) + Sha256Hex(code);
}

std::string RightRecordKey(AccountId account) {
    return std::string(RightKey) + ToText(account);
}

std::vector<std::string_view> LinesOf(const std::string& text) {
    return SplitNonEmpty(text, '\n');
}

}  // namespace

std::string DeveloperAccess::MakeCode() {
    // One byte for each of the 20 letters. With a dash before each group of five, a code has 3 + 4
    // * 6 = 27 characters, and the hash covers the whole text, "DEV" and dashes included.
    const std::string random = SecureRandomBytes(CodeGroups * GroupLetters);
    std::string code = "DEV";
    for (int i = 0; i < CodeGroups * GroupLetters; ++i) {
        if (i % GroupLetters == 0) code += '-';
        code += CodeLetters[static_cast<unsigned char>(random[i]) % CodeLetters.size()];
    }
    store.PutWorldRecord(CodeRecordKey(code), Unused);
    return code;
}

bool DeveloperAccess::Redeem(AccountId account, std::string_view code) {
    if (code.empty()) return false;
    const std::string key = CodeRecordKey(code);
    bool redeemed = false;
    store.Transaction([&] {
        // Test and mark share one transaction, so a code cannot pass here twice. A missing record
        // differs from Unused as well, so an unknown code leaves by the same way.
        if (store.WorldRecord(key) != Unused) return;
        store.PutWorldRecord(key, Format("used by {0}", account));
        store.PutWorldRecord(RightRecordKey(account), "1");
        redeemed = true;
    });
    return redeemed;
}

bool DeveloperAccess::Holds(AccountId account) {
    return store.WorldRecord(RightRecordKey(account)) == "1";
}

std::vector<Wire::LaneEdit> DeveloperAccess::LaneEdits() {
    std::vector<Wire::LaneEdit> edits;
    // Held in a local because the lines are views into it. No record and an empty one both give no
    // edits.
    const std::string text = store.WorldRecord(LaneEditsKey).value_or("");
    for (const std::string_view line : LinesOf(text)) {
        if (auto edit = Wire::LaneEdit::Read(line)) edits.push_back(std::move(*edit));
    }
    return edits;
}

void DeveloperAccess::StageLaneEdits(const std::vector<Wire::LaneEdit>& edits) {
    store.PutWorldRecord(
        LaneEditsKey, Join(edits, "\n", [](const Wire::LaneEdit& edit) { return edit.Write(); }));
}

std::vector<Wire::HarbourOverride> DeveloperAccess::Harbours() {
    std::vector<Wire::HarbourOverride> harbours;
    const std::string text = store.WorldRecord(HarboursKey).value_or("");
    for (const std::string_view line : LinesOf(text)) {
        if (auto harbour = Wire::Read<Wire::HarbourOverride>(line)) {
            harbours.push_back(std::move(*harbour));
        }
    }
    return harbours;
}

void DeveloperAccess::SaveHarbour(const Wire::HarbourOverride& harbour) {
    std::vector<Wire::HarbourOverride> harbours = Harbours();
    const auto same = std::ranges::find(harbours, harbour.port, &Wire::HarbourOverride::port);
    // A port saved again keeps its place: with A, B, C kept, a new B still gives A, B, C.
    if (same == harbours.end()) {
        harbours.push_back(harbour);
    } else {
        *same = harbour;
    }
    store.PutWorldRecord(HarboursKey, Join(harbours, "\n", [](const Wire::HarbourOverride& kept) {
                             return kept.Write();
                         }));
}

std::vector<Wire::LaneEdit> StagedLaneEdits(const Path& databaseFile) {
    if (!exists(databaseFile)) return {};
    Store store(databaseFile);
    return DeveloperAccess(store).LaneEdits();
}

}  // namespace Korvane::Server
