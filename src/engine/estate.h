// The estate as a person writes it: ASCII, Arabic-Indic (٠..٩) or Persian (۰..۹)
// digits, thousands separators ("," "٬" or blanks) and a decimal part ("." or "٫").
// It is read into an exact decimal, units / 10^scale, so that every amount is the
// exact fraction of it until the amount is shown.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zalvar {

// The most digits an estate may have (whole and decimal part, without leading
// zeros of the whole part and trailing zeros of the decimals), and the most
// decimals. Within these limits a fraction of the estate is computed exactly with
// 128-bit integers.
inline constexpr int kEstateMaxDigits = 24;
inline constexpr int kEstateMaxDecimals = 18;

// units / 10^scale; scale is 0 for a whole estate, and the decimals never end in 0.
struct Estate {
  __int128 units = 0;
  int scale = 0;
  friend bool operator==(const Estate&, const Estate&) = default;
};

enum class EstateProblem { None, NoDigit, BadCharacter, BadGrouping, TwoDecimalPoints, TooLarge };

struct EstateReading {
  EstateProblem problem = EstateProblem::None;
  Estate value;              // when problem is None
  std::string whole;         // the whole part in ASCII digits, when the digits could be read
  std::string badCharacter;  // the character that is neither digit nor separator
  bool Ok() const { return problem == EstateProblem::None; }
};

EstateReading ReadEstate(std::string_view text);

// "12500.75": ASCII digits, no separators, no trailing zeros after the point.
std::string ExactText(const Estate& e);

// What is wrong with the estate `typed`, in the interface language.
std::string EstateProblemText(const EstateReading& r, std::string_view typed, bool arabic);

// An estate text that cannot be computed: no number, or more digits than can be
// computed exactly. Derives from std::runtime_error with the English text as what().
class EstateError : public std::runtime_error {
 public:
  EstateError(const EstateReading& r, std::string_view typed);
  const std::string& In(bool arabic) const { return arabic ? arabic_ : english_; }

 private:
  std::string arabic_, english_;
};

// The estate of a case: the text exactly as typed, and what the estate line of a
// case file holds (the whole part in ASCII digits, so that a reader that only
// knows whole numbers still finds the right whole estate). Assigning a text keeps
// it as typed; reading it as a string gives the file line.
class EstateEntry {
 public:
  EstateEntry() : EstateEntry(std::string("5000")) {}
  EstateEntry(std::string typed) { Read(std::move(typed)); }
  // The reading follows from the text alone: the text already held is not read again.
  EstateEntry& operator=(std::string typed);
  EstateEntry& operator=(const char* typed) { return *this = std::string(typed); }

  const std::string& Typed() const { return typed_; }
  // The estate line of a case file: the whole part in ASCII digits; a text that
  // is no number at all is kept as it is.
  const std::string& Line() const { return line_; }
  operator const std::string&() const { return line_; }
  // The exact value as ASCII text ("12500.75"); the typed text when it is no number.
  std::string Exact() const { return reading_.Ok() ? ExactText(reading_.value) : typed_; }
  const EstateReading& Reading() const { return reading_; }
  bool Ok() const { return reading_.Ok(); }

  friend bool operator==(const EstateEntry& a, std::string_view line) { return a.line_ == line; }
  // Two entries are equal when they hold the same estate, however it was written.
  friend bool operator==(const EstateEntry& a, const EstateEntry& b) {
    return a.Exact() == b.Exact();
  }

 private:
  void Read(std::string typed);

  std::string typed_, line_;
  EstateReading reading_;
};

std::ostream& operator<<(std::ostream& os, const EstateEntry& e);

}  // namespace zalvar
