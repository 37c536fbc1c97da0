// The gzip format, both ways.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brackenhold::inline Engine {

class GzipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The data is sound so far, but unpacks to more than the caller allows.
class GzipTooLarge : public GzipError {
 public:
  using GzipError::GzipError;
};

/// Equal input gives equal output: the header holds no time.
std::string Gzip(std::string_view bytes);

/// Never holds much more than `maxSize` bytes. Throws `GzipError` for damaged or cut data.
std::string Gunzip(std::string_view packed, std::size_t maxSize);

}  // namespace Brackenhold::inline Engine
