// Parsing the deductions options and showing the deductions with a result.
#include "cli/deduction_options.h"

#include <array>
#include <string_view>

#include "cli/request.h"
#include "cli/run.h"

namespace zalvar::cli {

namespace {

// Ties an option to the Deductions text member it fills, through a pointer to member, so one loop
// handles all four amounts.
struct AmountOption {
  std::string_view option;
  std::string Deductions::*amount;
};
constexpr std::array<AmountOption, 4> kAmountOptions = {{
    {"--gross", &Deductions::gross},
    {"--funeral", &Deductions::funeral},
    {"--debts", &Deductions::debts},
    {"--bequest", &Deductions::bequest},
}};

// Indexed by a step's field in AppendDeductionJson, so its order must follow the values of that
// field.
constexpr std::array<std::string_view, 4> kFieldKeys = {"gross", "funeral", "debts", "bequest"};

std::string_view RuleKey(BequestRule rule) {
  switch (rule) {
    case BequestRule::None:
      return "none";
    case BequestRule::Paid:
      return "paid";
    case BequestRule::CappedAtThird:
      return "capped_at_third";
    case BequestRule::Consented:
      return "consented";
    case BequestRule::HeirWithoutConsent:
      return "heir_without_consent";
  }
  // Reached only for a value outside the listed rules.
  return "none";
}

}  // namespace

// Returns false for an option that is not one of these, so the caller can try its other options.
bool ParseDeductionOption(std::string_view a, const std::function<std::string()>& next,
                          CaseRequest& r) {
  for (const auto& o : kAmountOptions)
    if (a == o.option) {
      std::string& amount = r.deductions.*o.amount;
      // The amount is kept as text and only checked later, by Deduct in CheckDeductionOptions.
      amount = next();
      // An empty value would read as "no amount" and hide a mistake.
      if (amount.find_first_not_of(" \t") == std::string::npos)
        throw UsageError(std::string(a) + " needs an amount");
      // Marks the request so that CheckDeductionOptions does its work.
      r.deductionOptionGiven = true;
      return true;
    }
  // The two flags take no value, so next is not called for them.
  if (a == "--bequest-to-heir") {
    r.deductions.bequestToHeir = true;
  } else if (a == "--heirs-consent") {
    r.deductions.heirsConsent = true;
  } else {
    return false;
  }
  r.deductionOptionGiven = true;
  return true;
}

// Must run after every option has been parsed, because it needs all the amounts and the --estate
// file option together.
void CheckDeductionOptions(CaseRequest& r) {
  if (!r.deductionOptionGiven) return;
  // Flags or amounts given without the deductions counting as given, such as --debts 10 alone, are
  // refused.
  if (!r.deductions.Given())
    throw UsageError(
        "--funeral, --debts, --bequest, --bequest-to-heir and --heirs-consent need --gross");
  if (r.files.Given("--estate"))
    throw UsageError(
        "--gross and --estate cannot be used together: the estate is the net of the deductions");
  // The net replaces the estate as exact text, so the rest of the run divides the net.
  const DeductionResult d = Deduct(r.deductions);
  if (!d.Ok()) throw UsageError(DeductionProblemText(d, r.deductions, false));
  // This is why --estate is refused above: it would take the place of the net.
  r.estate = ExactText(d.net);
}

std::string DeductionOptionsHelp() {
  return "\nFrom the gross estate to the estate that is divided (amounts written as for\n"
         "--estate; the estate becomes the net, so --estate cannot be given as well):\n"
         "  --gross G                                what the deceased left\n"
         "  --funeral F                              funeral expenses, paid first\n"
         "  --debts D                                debts, paid next\n"
         "  --bequest B                              a bequest, at most one third of what the\n"
         "                                           debts leave unless the heirs consent\n"
         "  --bequest-to-heir                        the bequest is to an heir: paid only with\n"
         "                                           the heirs' consent\n"
         "  --heirs-consent                          the heirs consent to the bequest\n";
}

void AppendDeductionText(std::string& out, const CaseModel& m) {
  const auto d = DeductionsInForce(m.EstateDeductions(), m.EstateTyped());
  // Prints nothing when no deductions are in force.
  if (!d) return;
  for (const auto& line : DeductionLines(*d, m.Arabic())) out += line + "\n";
  // A blank line separates the deductions from what follows.
  out += "\n";
}

void AppendDeductionJson(std::string& out, const CaseModel& m) {
  const auto d = DeductionsInForce(m.EstateDeductions(), m.EstateTyped());
  if (!d) return;
  out += "\"deductions\":{";
  out += "\"gross\":";
  JsonString(out, ExactText(d->gross));
  // Writes one object per step in d->steps, keyed by its field, with the amount asked, the amount
  // deducted and what remains.
  for (const auto& step : d->steps) {
    out += ",\"";
    out += kFieldKeys[static_cast<size_t>(step.field)];
    out += "\":{\"asked\":";
    JsonString(out, ExactText(step.asked));
    out += ",\"deducted\":";
    JsonString(out, ExactText(step.deducted));
    out += ",\"remaining\":";
    JsonString(out, ExactText(step.remaining));
    out += '}';
  }
  out += ",\"bequest_to_heir\":";
  // Both flags are read from the model's deductions, not from the computed result.
  out += m.EstateDeductions().bequestToHeir ? "true" : "false";
  out += ",\"heirs_consent\":";
  out += m.EstateDeductions().heirsConsent ? "true" : "false";
  out += ",\"third\":";
  JsonString(out, ExactText(d->third));
  out += ",\"bequest_rule\":";
  JsonString(out, RuleKey(d->bequestRule));
  out += ",\"net\":";
  JsonString(out, ExactText(d->net));
  out += ",\"lines\":[";
  // The same lines as the text output, so the JSON also carries the readable form.
  const auto lines = DeductionLines(*d, m.Arabic());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += ',';
    JsonString(out, lines[i]);
  }
  // The trailing comma means the caller must write another member after this one.
  out += "]},";
}

}  // namespace zalvar::cli
