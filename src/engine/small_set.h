// A set of small numbers 0..63 held in one machine word: the kinds of a case (2..36)
// or its inputs (1..27), with ordered iteration over the members.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace zalvar {

// A set of small numbers 0..63: kinds 2..36 or inputs 1..27.
class SmallSet {
 public:
  constexpr SmallSet() = default;
  constexpr SmallSet(std::initializer_list<int> xs) {
    for (int x : xs) Add(x);
  }
  static constexpr SmallSet Range(int from, int to) {
    SmallSet s;
    for (int x = from; x <= to; ++x) s.Add(x);
    return s;
  }
  constexpr bool Has(int x) const { return x >= 0 && x < 64 && (bits_ >> x) & 1u; }
  constexpr void Add(int x) {
    if (x >= 0 && x < 64) bits_ |= uint64_t{1} << x;
  }
  constexpr void Remove(int x) {
    if (x >= 0 && x < 64) bits_ &= ~(uint64_t{1} << x);
  }
  constexpr void Set(int x, bool on) { on ? Add(x) : Remove(x); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr int Size() const { return std::popcount(bits_); }
  constexpr SmallSet operator|(SmallSet o) const { return FromBits(bits_ | o.bits_); }
  friend constexpr bool operator==(SmallSet, SmallSet) = default;
  // Members in increasing order, for range-for loops; allocates nothing.
  class Iterator {
   public:
    explicit constexpr Iterator(uint64_t bits) : bits_(bits) {}
    constexpr int operator*() const { return std::countr_zero(bits_); }
    Iterator& operator++() {
      bits_ &= bits_ - 1;
      return *this;
    }
    friend bool operator==(Iterator, Iterator) = default;

   private:
    uint64_t bits_;
  };
  struct MemberRange {
    uint64_t bits;
    Iterator begin() const { return Iterator(bits); }
    Iterator end() const { return Iterator(0); }
  };
  MemberRange Members() const { return {bits_}; }
  constexpr int First() const { return bits_ ? std::countr_zero(bits_) : -1; }
  constexpr uint64_t Bits() const { return bits_; }
  // The smallest member above x, or -1.
  constexpr int Next(int x) const {
    const uint64_t rest = x >= 63 ? 0 : bits_ & (~uint64_t{0} << (x + 1));
    return rest ? std::countr_zero(rest) : -1;
  }

 private:
  static constexpr SmallSet FromBits(uint64_t b) {
    SmallSet s;
    s.bits_ = b;
    return s;
  }
  uint64_t bits_ = 0;
};

}  // namespace zalvar
