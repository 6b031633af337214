// The shipped relation tables (data/kindred/*.tsv), compiled into the program.
#pragma once

#include <string_view>

namespace zalvar {

extern const std::string_view kRhmTsv;
extern const std::string_view kRhmNzlTsv;
extern const std::string_view kNzlHeirsTsv;

}  // namespace zalvar
