// A change the user asked for that the kindred case refuses; the case is unchanged.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace zalvar {

// The refusal in both languages: what() is the English text (the command line's),
// the window shows the text of its interface language.
class KindredInputError : public std::runtime_error {
 public:
  KindredInputError(std::string arabic, const std::string& english)
      : std::runtime_error(english), arabic_(std::move(arabic)) {}
  const std::string& Arabic() const { return arabic_; }
  std::string Text(bool arabicLanguage) const { return arabicLanguage ? arabic_ : what(); }

 private:
  std::string arabic_;
};

}  // namespace zalvar
