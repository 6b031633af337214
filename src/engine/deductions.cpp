// The deductions from the gross estate, computed on exact decimals.
#include "engine/deductions.h"

#include <algorithm>

#include "engine/checked.h"

namespace zalvar {

namespace {

using i128 = __int128;

struct TextPair {
  std::string_view arabic, english;
  // Picks the Arabic or the English text and copies it into a string that callers can concatenate.
  std::string In(bool a) const { return std::string(a ? arabic : english); }
};

// Indexed by `DeductionField` cast to a number, so the order Gross, Funeral, Debts, Bequest must
// match the enum.
constexpr std::array<TextPair, 4> kFieldNames = {{
    {"التركة الإجمالية", "Gross estate"},
    {"نفقات التجهيز والدفن", "Funeral expenses"},
    {"الديون", "Debts"},
    {"الوصية", "Bequest"},
}};

constexpr TextPair kRemains = {"الباقي", "remains"};
constexpr TextPair kNet = {"الصافي للقسمة على الورثة", "Net estate to divide"};
constexpr TextPair kCapped = {"أكثر من الثلث دون إجازة الورثة، نُفّذ منها الثلث",
                              "above one third without the heirs' consent, one third paid"};
constexpr TextPair kConsented = {"بإجازة الورثة", "with the heirs' consent"};
constexpr TextPair kHeirWithoutConsent = {"لوارث دون إجازة الورثة، لا تنفذ",
                                          "to an heir without the heirs' consent, not paid"};
constexpr TextPair kNothingLeft = {
    "لا شيء للقسمة: نفقات التجهيز والديون تستغرق التركة كلها",
    "Nothing to divide: funeral expenses and debts take the whole estate"};
constexpr TextPair kBequestTakesAll = {
    "لا شيء للقسمة: الوصية بإجازة الورثة تستغرق الباقي كله",
    "Nothing to divide: the bequest, with the heirs' consent, takes all that remains"};
constexpr TextPair kMissingGross = {"أدخل التركة الإجمالية", "Enter the gross estate"};
constexpr TextPair kNegative = {"لا يكون المبلغ سالباً", "an amount cannot be negative"};
constexpr TextPair kTooLarge = {"المبالغ أكبر من أن تحسب بدقة",
                                "The amounts are too large to compute exactly"};

// An overflow throws `TooLargeError`, which `Deduct` catches and reports as
// `DeductionProblem::TooLarge`.
i128 Mul128(i128 a, i128 b) {
  i128 r;
  if (__builtin_mul_overflow(a, b, &r)) throw TooLargeError();
  return r;
}

i128 Pow10(int n) {
  i128 p = 1;
  while (n-- > 0) p = Mul128(p, 10);
  return p;
}

// `e` written with `scale` decimals (scale >= e.scale).
i128 AtScale(const Estate& e, int scale) {
  return Mul128(e.units, Pow10(scale - e.scale));
}

// units / 10^scale with the trailing zeros of the decimals dropped.
Estate Normalised(i128 units, int scale) {
  while (scale > 0 && units % 10 == 0) {
    units /= 10;
    --scale;
  }
  return {units, scale};
}

Estate Minus(const Estate& a, const Estate& b) {
  const int s = std::max(a.scale, b.scale);
  // Aligns both amounts to the finer scale first: 10 minus 2.5 becomes 100 − 25 = 75 at scale 1,
  // which is 7.5.
  return Normalised(AtScale(a, s) - AtScale(b, s), s);
}

int Compare(const Estate& a, const Estate& b) {
  const int s = std::max(a.scale, b.scale);
  const i128 x = AtScale(a, s), y = AtScale(b, s);
  return x < y ? -1 : x > y ? 1 : 0;
}

// Only the first non-blank character is checked. A minus sign further in is left to `ReadEstate`,
// which reports it as a bad character.
bool Negative(std::string_view typed) {
  const size_t start = typed.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  typed.remove_prefix(start);
  // ASCII hyphen-minus and the minus sign U+2212.
  return typed.front() == '-' || typed.substr(0, 3) == "\xE2\x88\x92";
}

bool Blank(std::string_view typed) {
  return typed.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Quoted(const std::string& t, bool arabic) {
  return arabic ? "«" + t + "»" : "'" + t + "'";
}

}  // namespace

// Works in two phases. The first validates the four typed fields in order and stops at the first
// fault, with `badField` naming that field. The second does the arithmetic and turns any overflow
// into `TooLarge`.
DeductionResult Deduct(const Deductions& d) {
  DeductionResult r;
  const std::array<const std::string*, 4> typed = {&d.gross, &d.funeral, &d.debts, &d.bequest};
  std::array<Estate, 4> amount{};
  for (size_t i = 0; i < typed.size(); ++i) {
    const auto field = static_cast<DeductionField>(i);
    // A blank gross estate is an error. A blank funeral, debts or bequest field keeps its zero
    // amount.
    if (Blank(*typed[i])) {
      if (field == DeductionField::Gross) {
        r.problem = DeductionProblem::MissingGross;
        return r;
      }
      continue;
    }
    // Set before the checks, so that a negative or unreadable amount points at the right field.
    r.badField = field;
    if (Negative(*typed[i])) {
      r.problem = DeductionProblem::Negative;
      return r;
    }
    r.reading = ReadEstate(*typed[i]);
    if (!r.reading.Ok()) {
      r.problem = DeductionProblem::Unreadable;
      return r;
    }
    amount[i] = r.reading.value;
  }
  // Reset after validation, so a result that fails only in the arithmetic still carries a gross
  // field and an empty reading.
  r.badField = DeductionField::Gross;
  r.reading = {};

  try {
    r.gross = amount[0];
    Estate left = r.gross;
    for (size_t i = 1; i <= 2; ++i) {
      auto& step = r.steps[i - 1];
      step.field = static_cast<DeductionField>(i);
      step.asked = step.deducted = amount[i];
      // An amount equal to what is left also counts as nothing left: with gross 100, funeral 40
      // and debts 60, the debts (60) equal the 60 that remains.
      if (Compare(amount[i], left) >= 0) {
        r.problem = DeductionProblem::NothingLeft;
        return r;
      }
      left = step.remaining = Minus(left, amount[i]);
    }

    // A third of what the debts leave, rounded down where it does not end.
    const int s = std::max(left.scale, std::max(kThirdDecimals, amount[3].scale));
    r.third = Normalised(AtScale(left, s) / 3, s);

    auto& bequest = r.steps[2];
    bequest.field = DeductionField::Bequest;
    bequest.asked = amount[3];
    // The branch order decides the rule. A zero bequest comes first, then a bequest to an heir
    // without consent, then a consented one. Only the remaining case is measured against the
    // third.
    if (amount[3].units == 0) {
      r.bequestRule = BequestRule::None;
    } else if (d.bequestToHeir && !d.heirsConsent) {
      r.bequestRule = BequestRule::HeirWithoutConsent;
    } else if (d.heirsConsent) {
      r.bequestRule = BequestRule::Consented;
      bequest.deducted = amount[3];
      // A consented bequest that equals or exceeds what the debts left leaves nothing to divide.
      if (Compare(amount[3], left) >= 0) {
        r.problem = DeductionProblem::BequestTakesAll;
        return r;
      }
    } else if (Compare(amount[3], r.third) > 0) {
      r.bequestRule = BequestRule::CappedAtThird;
      bequest.deducted = r.third;
    } else {
      r.bequestRule = BequestRule::Paid;
      bequest.deducted = amount[3];
    }
    // In the None and HeirWithoutConsent cases `deducted` keeps its zero starting value, so the
    // net is what the debts left.
    bequest.remaining = r.net = Minus(left, bequest.deducted);
    // The net becomes the estate field's text, which has its own limits.
    if (!ReadEstate(ExactText(r.net)).Ok()) r.problem = DeductionProblem::TooLarge;
  } catch (const TooLargeError&) {
    r.problem = DeductionProblem::TooLarge;
  }
  return r;
}

std::string_view DeductionFieldName(DeductionField f, bool arabic) {
  const auto& t = kFieldNames[static_cast<size_t>(f)];
  return arabic ? t.arabic : t.english;
}

std::string DeductionProblemText(const DeductionResult& r, const Deductions& d, bool arabic) {
  const std::array<const std::string*, 4> typed = {&d.gross, &d.funeral, &d.debts, &d.bequest};
  const std::string name(DeductionFieldName(r.badField, arabic));
  // The field's text exactly as the user typed it, quoted in the style of the chosen language.
  const std::string quoted = Quoted(*typed[static_cast<size_t>(r.badField)], arabic);
  switch (r.problem) {
    case DeductionProblem::None:
      return {};
    case DeductionProblem::Unreadable: {
      // The estate field's own explanation, naming this amount instead.
      std::string why =
          EstateProblemText(r.reading, *typed[static_cast<size_t>(r.badField)], arabic);
      const std::string estateWord = arabic ? "التركة " : "The estate ";
      // `rfind(…, 0) == 0` is a prefix test. The leading estate word is replaced by the field's
      // name: "The estate '12,5': …" becomes "Debts '12,5': …".
      if (why.rfind(estateWord, 0) == 0) why = name + " " + why.substr(estateWord.size());
      return why;
    }
    case DeductionProblem::Negative:
      return name + " " + quoted + ": " + kNegative.In(arabic);
    case DeductionProblem::MissingGross:
      return kMissingGross.In(arabic);
    case DeductionProblem::NothingLeft:
      return kNothingLeft.In(arabic);
    case DeductionProblem::BequestTakesAll:
      return kBequestTakesAll.In(arabic);
    case DeductionProblem::TooLarge:
      return kTooLarge.In(arabic);
  }
  return {};
}

// Yields five lines: the gross estate, one line per step in payment order ending with what
// remains, and the net. Example: "Debts: 30, remains 70".
std::vector<std::string> DeductionLines(const DeductionResult& r, bool arabic) {
  std::vector<std::string> lines;
  const std::string sep = arabic ? "، " : ", ";
  lines.push_back(std::string(DeductionFieldName(DeductionField::Gross, arabic)) + ": " +
                  ExactText(r.gross));
  for (const auto& step : r.steps) {
    std::string line = std::string(DeductionFieldName(step.field, arabic)) + ": ";
    if (step.field == DeductionField::Bequest) {
      switch (r.bequestRule) {
        case BequestRule::None:
        case BequestRule::Paid:
          line += ExactText(step.deducted);
          break;
        // A capped bequest shows both amounts: what was asked, and in parentheses the third that
        // was actually paid.
        case BequestRule::CappedAtThird:
          line += ExactText(step.asked) + " (" + kCapped.In(arabic) + ": " +
                  ExactText(step.deducted) + ")";
          break;
        case BequestRule::Consented:
          line += ExactText(step.deducted) + " (" + kConsented.In(arabic) + ")";
          break;
        case BequestRule::HeirWithoutConsent:
          line += ExactText(step.asked) + " (" + kHeirWithoutConsent.In(arabic) + ")";
          break;
      }
    } else {
      line += ExactText(step.deducted);
    }
    lines.push_back(line + sep + kRemains.In(arabic) + " " + ExactText(step.remaining));
  }
  lines.push_back(kNet.In(arabic) + ": " + ExactText(r.net));
  return lines;
}

std::optional<DeductionResult> DeductionsInForce(const Deductions& d, const EstateEntry& estate) {
  // Without a gross estate, or with an unreadable estate field, no deductions are shown.
  if (!d.Given() || !estate.Ok()) return std::nullopt;
  DeductionResult r = Deduct(d);
  // The deductions apply only while their net equals the estate field exactly. Typing any other
  // estate drops them.
  if (!r.Ok() || ExactText(r.net) != estate.Exact()) return std::nullopt;
  return r;
}

}  // namespace zalvar
