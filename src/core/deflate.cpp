/*
 * Packs and unpacks raw deflate data in memory through zlib. Deflate works in a single call, while
 * Inflate and InflateUpTo share InflateWithin, which grows its output up to a limit and tells
 * whether the stream's end was reached. Inflate takes a missing end for an error; InflateUpTo
 * accepts it.
 */
#include "core/deflate.h"

#include "core/parse.h"
#include "core/scope.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <new>

namespace Korvane {
namespace {

constexpr int RawWindow = -MAX_WBITS;  // Negative asks for no framing.
constexpr int MemoryLevel = 8;

z_stream StreamOver(std::string_view input) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

void MakeRoom(z_stream& stream, std::string& output, size_t size) {
    output.resize(size);
    // Resizing may move the buffer, so the output pointer is set anew each time, past the bytes
    // already written.
    stream.next_out = reinterpret_cast<Bytef*>(output.data()) + stream.total_out;
    stream.avail_out = static_cast<uInt>(size - stream.total_out);
}

struct Inflated {
    std::string bytes;
    bool reachedEnd = false;
};

// The output grows as it fills, so a generous limit costs nothing.
Inflated InflateWithin(std::string_view packed, size_t limit) {
    z_stream stream = StreamOver(packed);
    if (inflateInit2(&stream, RawWindow) != Z_OK) throw std::bad_alloc();
    const AtScopeExit ending([&] { inflateEnd(&stream); });

    std::string bytes;
    int status = Z_OK;
    while (status == Z_OK && stream.total_out < limit) {
        // For 100 packed bytes the first round has room for 464 bytes, and the next, if those fill
        // up, for 2 * 464 + 464 = 1392.
        MakeRoom(stream, bytes, std::min(limit, 2 * stream.total_out + 4 * packed.size() + 64));
        status = inflate(&stream, Z_NO_FLUSH);
    }
    // Z_BUF_ERROR only means that no progress was possible, as when the input runs out. That is
    // left to the caller, who sees it in reachedEnd.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        throw ParseError("The compressed data is damaged");
    }
    bytes.resize(stream.total_out);
    return {std::move(bytes), status == Z_STREAM_END};
}

}  // namespace

std::string Deflate(std::string_view bytes, int level) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, std::clamp(level, 1, 9), Z_DEFLATED, RawWindow, MemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const AtScopeExit ending([&] { deflateEnd(&stream); });
    std::string packed;
    MakeRoom(stream, packed, deflateBound(&stream, bytes.size()));
    // deflateBound's room is enough for one Z_FINISH call to complete the stream.
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    return packed;
}

std::string Inflate(std::string_view packed, std::size_t maxSize) {
    // One byte beyond the limit tells data of exactly maxSize bytes, which still reaches its end,
    // from data that is larger.
    Inflated result = InflateWithin(packed, maxSize + 1);
    if (result.bytes.size() > maxSize) throw ParseError("The compressed data is too large");
    if (!result.reachedEnd) throw ParseError("The compressed data is cut short");
    return std::move(result.bytes);
}

std::string InflateUpTo(std::string_view packed, std::size_t size) {
    return InflateWithin(packed, size).bytes;
}

}  // namespace Korvane
