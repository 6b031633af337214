// A change the user asked for that the kindred case refuses; the case is unchanged.
#pragma once

#include <stdexcept>

namespace zalvar {

class KindredInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zalvar
