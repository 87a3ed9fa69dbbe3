// Numbers as the program's files hold them: little-endian, least
// significant byte first, whatever the host's own order. Integers, floats
// and doubles alike (a float or double goes by its IEEE bits).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace mv {

// Writes v into the sizeof(T) bytes at `out`.
template <class T>
void Store_LE(std::uint8_t* out, T v) {
  static_assert(std::is_arithmetic_v<T>);
  std::uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
  std::memcpy(out, b, sizeof(T));
}

// Reads a T from the sizeof(T) bytes at `in`.
template <class T>
T Load_LE(const std::uint8_t* in) {
  static_assert(std::is_arithmetic_v<T>);
  std::uint8_t b[sizeof(T)];
  std::memcpy(b, in, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(b, b + sizeof(T));
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

// Adds v's bytes to the end of `out`.
template <class T>
void Append_LE(std::vector<std::uint8_t>& out, T v) {
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  Store_LE(out.data() + at, v);
}

}  // namespace mv
