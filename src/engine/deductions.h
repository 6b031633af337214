// From what the deceased left to the estate that is divided: funeral expenses,
// then debts, then the bequest, which may not exceed a third of what the debts
// leave unless the heirs consent, and which goes to an heir only with their
// consent. Amounts are read as the estate field reads them and kept exact.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/estate.h"

namespace zalvar {

// A capped bequest that is no whole number of thousandths (a third of 100) is
// rounded down to this many decimals, or to the finest decimals typed when they
// are finer: the legatee never gets more than the third, and the heirs get the
// fraction of a unit.
inline constexpr int kThirdDecimals = 3;

// What the user entered, as typed; an empty funeral, debts or bequest is none.
struct Deductions {
  std::string gross, funeral, debts, bequest;
  bool bequestToHeir = false;
  bool heirsConsent = false;
  // Deductions are kept with a case once a gross estate has been given.
  bool Given() const { return !gross.empty(); }
  friend bool operator==(const Deductions&, const Deductions&) = default;
};

enum class DeductionField { Gross, Funeral, Debts, Bequest };

// How the bequest was treated.
enum class BequestRule {
  None,                // no bequest
  Paid,                // within the third
  CappedAtThird,       // above the third, the heirs did not consent
  Consented,           // paid in full with the heirs' consent
  HeirWithoutConsent,  // to an heir without the heirs' consent: not paid
};

enum class DeductionProblem {
  None,
  Unreadable,       // an amount that is no number (reading says why)
  Negative,         // an amount below zero
  MissingGross,     // no gross estate
  NothingLeft,      // funeral expenses and debts take the whole estate
  BequestTakesAll,  // a consented bequest takes all that is left
  TooLarge,         // beyond what can be computed exactly
};

struct DeductionStep {
  DeductionField field;
  Estate asked;      // what was entered
  Estate deducted;   // what was taken
  Estate remaining;  // what is left after it
};

struct DeductionResult {
  DeductionProblem problem = DeductionProblem::None;
  DeductionField badField = DeductionField::Gross;  // the amount the problem is about
  EstateReading reading;                            // for Unreadable
  Estate gross;
  // Funeral, debts, bequest, in the order they are paid.
  std::array<DeductionStep, 3> steps{};
  BequestRule bequestRule = BequestRule::None;
  Estate third;  // a third of what remains after the debts
  Estate net;
  bool Ok() const { return problem == DeductionProblem::None; }
};

DeductionResult Deduct(const Deductions& d);

// The amount's name ("Funeral expenses").
std::string_view DeductionFieldName(DeductionField f, bool arabic);
// What is wrong, for a message box or stderr; empty when nothing is.
std::string DeductionProblemText(const DeductionResult& r, const Deductions& d, bool arabic);
// The lines that show the deductions: the gross estate, one line per step with
// what it leaves, and the net.
std::vector<std::string> DeductionLines(const DeductionResult& r, bool arabic);

// The deductions of a case when they are computable and their net is the case's
// estate; a case whose estate was typed afresh no longer shows them.
std::optional<DeductionResult> DeductionsInForce(const Deductions& d, const EstateEntry& estate);

}  // namespace zalvar
