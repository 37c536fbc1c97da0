// The rules of content storage: names, paths, time-outs and verification. No I/O, and safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/data/storage/storage_pack.h"

namespace Brackenhold::Pelm::Storage::StorageProtocol {

inline constexpr std::size_t MaxFiles = 64;
inline constexpr std::int64_t SlowestBytesPerSecond = 32768;
inline constexpr int MaxFileTimeoutSeconds = 600;

bool IsPackName(std::string_view pack);
bool IsSha256(std::string_view text);
/// A relative name that cannot lead out of its folder.
bool IsFileName(std::string_view name);

std::string PackPath(std::string_view pack);
std::string FilePath(std::string_view pack, std::string_view sha256);
std::string ETag(std::int64_t version);
int FileTimeoutSeconds(int requestTimeout, std::int64_t gzipSize);

/// None unless the whole manifest is sound.
std::optional<StoragePack> Parse(std::string_view json);
/// None when the response is no answer to a request for `pack`.
std::optional<PackAnswer> ParsePack(int status, std::string_view body, std::string_view pack);
bool IsPackNotFound(std::string_view body);

/// The content, if it has the file's size and digest. Unpacking stops at that size.
std::optional<std::string> Unpack(const StorageFile& file, std::string_view gzipped);

}  // namespace Brackenhold::Pelm::Storage::StorageProtocol
