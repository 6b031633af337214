// A batch line's words: blanks separate, double quotes group and are dropped, and
// the words of one line stay right when the storage held a longer line before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/request.h"

namespace zalvar::cli {
namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

const SplitCase kSplitCases[] = {
    {"", {}},
    {" \t \r", {}},
    {"son=1", {"son=1"}},
    {"  son=1\tdaughter=2  ", {"son=1", "daughter=2"}},
    {"--estate \"1 000\" son=1", {"--estate", "1 000", "son=1"}},
    {"so\"n=\"1 x", {"son=1", "x"}},
    {"a\"b c\"d e", {"ab cd", "e"}},
    {"\"\" son=1 \"\"", {"", "son=1", ""}},
    {"\"son=1 daughter=1\"", {"son=1 daughter=1"}},
    {"\"\"\"\"x", {"x"}},
    {"x\"\"", {"x"}},
    // Bytes below the blank that are no blank, and UTF-8, stay in their word.
    {"a\x01" "b\vc\fd e", {"a\x01" "b\vc\fd", "e"}},
    {"\xD8\xA7\xD8\xA8\xD9\x86=1\t\xC2\xA0", {"\xD8\xA7\xD8\xA8\xD9\x86=1", "\xC2\xA0"}},
};

TEST(SplitWords, AsTheWordsOfTheLine) {
  std::string storage;
  std::vector<std::string_view> views;
  // In both orders, so that each line also follows a longer and a shorter one.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t k = 0; k < std::size(kSplitCases); ++k) {
      const auto& c = kSplitCases[pass == 0 ? k : std::size(kSplitCases) - 1 - k];
      SplitWords(c.line, storage, views);
      EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.words) << c.line;
      EXPECT_EQ(SplitWords(std::string(c.line)), c.words) << c.line;
    }
}

TEST(SplitWords, UnbalancedQuoteIsRefused) {
  std::string storage;
  std::vector<std::string_view> views;
  for (const char* line : {"\"", "son=1 \"daughter=1", "a\"b\"c\""})
    EXPECT_THROW(SplitWords(line, storage, views), UsageError) << line;
}

}  // namespace
}  // namespace zalvar::cli
