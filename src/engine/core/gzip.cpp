#include "engine/core/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

namespace Brackenhold::inline Engine {
namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;  // Adding 16 selects the gzip wrapper.
constexpr int kMemoryLevel = 8;

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(std::string_view bytes) {
  return {.next_in = reinterpret_cast<const Bytef*>(bytes.data()), .avail_in = static_cast<uInt>(bytes.size())};
}

}  // namespace

std::string Gzip(std::string_view bytes) {
  z_stream stream = StreamOver(bytes);
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw GzipError("Packing could not start");
  }
  const StreamEnd end(&stream, deflateEnd);

  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw GzipError("Packing failed");
  packed.resize(stream.total_out);
  return packed;
}

std::string Gunzip(std::string_view packed, std::size_t maxSize) {
  z_stream stream = StreamOver(packed);
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw GzipError("Unpacking could not start");
  const StreamEnd end(&stream, inflateEnd);

  std::string bytes;
  std::array<char, 16384> chunk{};
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = chunk.size();
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) throw GzipError(stream.msg ? stream.msg : "the data ends early");

    bytes.append(chunk.data(), chunk.size() - stream.avail_out);
    if (bytes.size() > maxSize) throw GzipTooLarge("the data unpacks to more than its stated size");
    if (status != Z_STREAM_END) continue;
    if (stream.avail_in == 0) return bytes;
    inflateReset(&stream);  // A gzip file may hold several members, one after the other.
  }
}

}  // namespace Brackenhold::inline Engine
