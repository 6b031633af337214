// The user guide shipped in data/help: each language's page is readable UTF-8, carries
// the anchors the windows open it at, and every picture and link it uses resolves, so
// that a renamed picture or section breaks the build's tests and not the user's help.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "files/codepage.h"
#include "temp_folder.h"

namespace zalvar::test {
namespace {

namespace fs = std::filesystem;

// The anchors the windows open the guide at; each must be an id exactly once on every page.
const char* const kContextAnchors[] = {"ctx4", "ctx6", "ctx7", "ctx8"};

// Collects the double-quoted value of every attribute with this name, matched case-insensitively.
// The leading \b keeps "id" from matching inside a longer word such as "grid". Single-quoted or
// unquoted values are not collected.
std::vector<std::string> Values(const std::string& html, const std::string& attribute) {
  std::vector<std::string> out;
  const std::regex re("\\b" + attribute + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1].str());
  return out;
}

// Steps through the text with NextUtf8, which returns the length of the character at pos and 0
// when none can be read there. A single bad sequence makes the page invalid.
bool ValidUtf8(const std::string& bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    char32_t c;
    const size_t n = NextUtf8(bytes, pos, c);
    if (n == 0) return false;
    pos += n;
  }
  return true;
}

// Everything wrong with one guide page, one line per fault; empty when it is sound.
std::vector<std::string> GuideProblems(const fs::path& page) {
  std::vector<std::string> problems;
  // A missing page is reported alone, since nothing else on it can be checked.
  if (!fs::is_regular_file(page)) return {"missing page " + page.string()};
  const std::string html = ReadAll(page);
  if (!ValidUtf8(html)) problems.push_back("not valid UTF-8");
  if (std::regex_search(html, std::regex("<script", std::regex::icase)))
    problems.push_back("a script");

  // ids go into a multiset so a duplicated context anchor is caught as well as a missing one; name
  // attributes only serve as link targets.
  std::multiset<std::string> anchors;
  for (const auto& v : Values(html, "id")) anchors.insert(v);
  std::set<std::string> named;
  for (const auto& v : Values(html, "name")) named.insert(v);
  for (const char* ctx : kContextAnchors)
    if (anchors.count(ctx) != 1) problems.push_back(std::string("anchor id=\"") + ctx + "\" not once");

  const fs::path folder = page.parent_path();
  // A picture must be a relative path to an existing file under the page's folder. An empty src,
  // or one holding ':' as a scheme or drive would, fails.
  for (const auto& src : Values(html, "src"))
    if (src.empty() || src.find(':') != std::string::npos || !fs::is_regular_file(folder / src))
      problems.push_back("picture " + src);
  for (const auto& href : Values(html, "href")) {
    // External web links are not followed.
    if (href.rfind("http://", 0) == 0 || href.rfind("https://", 0) == 0) continue;
    const size_t hash = href.find('#');
    const std::string file = href.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : href.substr(hash + 1);
    // A link to another file is checked only for that file's existence; the part after '#' is not
    // looked up in it.
    if (!file.empty()) {
      if (!fs::is_regular_file(folder / file)) problems.push_back("link " + href);
      continue;
    }
    // A same-page link must name an existing id or name; an empty href or a bare "#" fails because
    // the anchor is empty.
    if (anchor.empty() || (!anchors.count(anchor) && !named.count(anchor)))
      problems.push_back("link " + href);
  }
  return problems;
}

struct Guide {
  const char* language;
  const char* direction;
};

class HelpGuide : public ::testing::TestWithParam<Guide> {};

TEST_P(HelpGuide, IsSoundAndSpeaksItsLanguage) {
  // Each language has its own folder under the build-supplied help directory, holding index.html.
  const fs::path page = fs::path(ZALVAR_HELP_DIR) / GetParam().language / "index.html";
  EXPECT_EQ(GuideProblems(page), std::vector<std::string>{});
  const std::string html = ReadAll(page);
  // Only the text before "<body" is searched for lang and dir, so the attributes must sit on html
  // or head. A page without "<body" is searched whole.
  const std::string head = html.substr(0, html.find("<body"));
  EXPECT_NE(head.find(std::string("lang=\"") + GetParam().language + "\""), std::string::npos);
  EXPECT_NE(head.find(std::string("dir=\"") + GetParam().direction + "\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpGuide,
                         ::testing::Values(Guide{"ar", "rtl"}, Guide{"en", "ltr"}),
                         [](const auto& info) { return std::string(info.param.language); });

// The checker itself: each fault of a page is found, and a sound page passes.
TEST(HelpGuideChecker, FindsEveryKindOfFault) {
  TempFolder dir;
  fs::create_directories(dir / "images");
  WriteAll(dir / "images" / "here.png", "png");
  // A page passing every check: each context anchor once, a name anchor, an existing picture,
  // same-page links to an id and to a name, and an external link.
  const std::string sound =
      "<html><body><h2 id=\"ctx4\">a</h2><h2 id=\"ctx6\">b</h2><a name=\"top\"></a>"
      "<h2 id=\"ctx7\">c</h2><h2 id=\"ctx8\">d</h2><img src=\"images/here.png\">"
      "<a href=\"#ctx6\">x</a><a href=\"#top\">y</a><a href=\"https://example.org/\">z</a>"
      "</body></html>";
  WriteAll(dir / "sound.html", sound);
  EXPECT_EQ(GuideProblems(dir / "sound.html"), std::vector<std::string>{});

  struct Fault {
    std::string from, to, problem;
  };
  const std::vector<Fault> faults = {
      {"images/here.png", "images/gone.png", "picture images/gone.png"},
      {"href=\"#ctx6\"", "href=\"#nowhere\"", "link #nowhere"},
      {"href=\"#top\"", "href=\"other.html#top\"", "link other.html#top"},
      {"id=\"ctx7\"", "id=\"ctx9\"", "anchor id=\"ctx7\" not once"},
      {"id=\"ctx8\"", "id=\"ctx4\"", "anchor id=\"ctx4\" not once"},
      {"<h2 id=\"ctx4\">a", "<h2 id=\"ctx4\">\xC3\x28", "not valid UTF-8"},
      {"<body>", "<body><script>x</script>", "a script"},
  };
  // Each fault is one text replacement in the sound page. Only its own problem must be among those
  // found, since one change can cause several: turning ctx8 into ctx4 also loses ctx8.
  for (const Fault& f : faults) {
    std::string html = sound;
    html.replace(html.find(f.from), f.from.size(), f.to);
    WriteAll(dir / "faulty.html", html);
    const auto problems = GuideProblems(dir / "faulty.html");
    EXPECT_NE(std::find(problems.begin(), problems.end(), f.problem), problems.end())
        << f.problem;
  }
  // A missing page gives exactly the one "missing page" problem.
  EXPECT_EQ(GuideProblems(dir / "absent.html").size(), 1u);
}

}  // namespace
}  // namespace zalvar::test
