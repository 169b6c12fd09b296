// SPDX-License-Identifier: Apache-2.0
// TSet<E>: a set of enumeration values, as the platform's set properties hold them.
// A value type. E must be an enum with at most 64 values starting at 0.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zorv {

// A set of values of E, element v held as bit v of a 64-bit word; empty by default.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  // The set of the values listed, e.g. TFontStyles{TFontStyle::fsBold}.
  constexpr TSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= Bit(v);
  }
  // The set whose bit v holds element v, as set properties travel (see Bits()). Bits beyond
  // the enumeration are kept as they are: callers check the range.
  static constexpr TSet FromBits(std::uint64_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }

  // Whether v is in the set.
  constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
  // Adds v (or takes it out) and returns this set, for chaining; a no-op when already so.
  constexpr TSet& Include(E v) {
    bits_ |= Bit(v);
    return *this;
  }
  constexpr TSet& Exclude(E v) {
    bits_ &= ~Bit(v);
    return *this;
  }

  // True for the set with no element.
  constexpr bool Empty() const { return bits_ == 0; }
  // Bit v set for each element v: the integer form that streaming and property access use.
  constexpr std::uint64_t Bits() const { return bits_; }

  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }   // union
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }  // difference
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }   // intersection
  friend constexpr bool operator==(TSet, TSet) = default;                        // same elements

 private:
  static constexpr std::uint64_t Bit(E v) { return std::uint64_t{1} << static_cast<unsigned>(v); }
  std::uint64_t bits_ = 0;
};

}  // namespace zorv
