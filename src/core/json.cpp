#include "core/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace Korvane {
namespace {

// Copying and printing a value recurse, so its depth must be bounded.
constexpr int MaxDepth = 100;

void CheckDepth(const Json& json, int depth) {
    if (!json.is_structured()) return;
    if (depth >= MaxDepth) throw ParseError("The JSON is nested too deeply");
    for (const Json& child : json)
        CheckDepth(child, depth + 1);
}

}  // namespace

Json ParseJson(std::string_view text) {
    try {
        Json json = Json::parse(text);
        CheckDepth(json, 0);
        return json;
    } catch (const Json::exception& error) {
        throw ParseError(error.what());
    }
}

namespace {

// Writes compact text as `Json::dump` does, byte for byte, for less: the records that are saved
// at every step are mostly names, small numbers and the same few doubles again and again. Whatever
// the quick paths do not cover (a text that needs escaping or mending) the library writes itself.
class CompactWriter {
public:
    explicit CompactWriter(std::string& text) : out(text) {}

    void Write(const Json& json) {
        switch (json.type()) {
            case Json::value_t::object: return WriteObject(json);
            case Json::value_t::array: return WriteArray(json);
            case Json::value_t::string:
                return WriteString(json.get_ref<const std::string&>(), &json);
            case Json::value_t::number_integer: return WriteInteger(json.get<std::int64_t>());
            case Json::value_t::number_unsigned: return WriteInteger(json.get<std::uint64_t>());
            case Json::value_t::number_float: return WriteDouble(json.get<double>());
            case Json::value_t::boolean: return Append(json.get<bool>() ? "true" : "false");
            case Json::value_t::null: return Append("null");
            default: return Library().dump(json, false, false, 0);
        }
    }

private:
    using Serializer = nlohmann::detail::serializer<Json>;

    // A double's shortest text, as the library finds it (grisu2), kept by its bits.
    struct Printed {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;  // none kept yet
        std::array<char, 31> digits{};
    };
    static constexpr std::size_t PrintedSlots = 256;

    void WriteObject(const Json& json) {
        const auto& members = json.get_ref<const Json::object_t&>();
        if (members.empty()) return Append("{}");
        out += '{';
        bool first = true;
        for (const auto& [key, value] : members) {
            if (!std::exchange(first, false)) out += ',';
            WriteString(key, nullptr);
            out += ':';
            Write(value);
        }
        out += '}';
    }

    void WriteArray(const Json& json) {
        const auto& items = json.get_ref<const Json::array_t&>();
        if (items.empty()) return Append("[]");
        out += '[';
        bool first = true;
        for (const Json& item : items) {
            if (!std::exchange(first, false)) out += ',';
            Write(item);
        }
        out += ']';
    }

    // `json` is the text as a value, when it is one.
    void WriteString(const std::string& text, const Json* json) {
        const bool plain = std::ranges::all_of(text, [](char letter) {
            return letter >= ' ' && letter <= '~' && letter != '"' && letter != '\\';
        });
        if (!plain) return Library().dump(json ? *json : Json(text), false, false, 0);
        out += '"';
        out += text;
        out += '"';
    }

    template <class Integer>
    void WriteInteger(Integer value) {
        std::array<char, 24> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        out.append(digits.data(), end);
    }

    void WriteDouble(double value) {
        if (!std::isfinite(value)) return Append("null");
        thread_local std::array<Printed, PrintedSlots> printed;
        const auto bits = std::bit_cast<std::uint64_t>(value);
        Printed& slot = printed[(bits ^ (bits >> 29) ^ (bits >> 47)) % PrintedSlots];
        if (slot.length == 0 || slot.bits != bits) {
            char* end = nlohmann::detail::to_chars(slot.digits.data(),
                                                   slot.digits.data() + slot.digits.size(), value);
            slot.bits = bits;
            slot.length = static_cast<std::uint8_t>(end - slot.digits.data());
        }
        out.append(slot.digits.data(), slot.length);
    }

    void Append(std::string_view literal) { out += literal; }

    Serializer& Library() {
        if (!library)
            library.emplace(nlohmann::detail::output_adapter<char>(out), ' ',
                            Json::error_handler_t::replace);
        return *library;
    }

    std::string& out;
    std::optional<Serializer> library;
};

}  // namespace

std::string JsonText(const Json& json, int indent) {
    if (indent >= 0) return json.dump(indent, ' ', false, Json::error_handler_t::replace);
    std::string text;
    CompactWriter(text).Write(json);
    return text;
}

}  // namespace Korvane
