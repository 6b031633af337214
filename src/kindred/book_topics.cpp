/*
 * Builds the help book's topics: three are generated from the kindred relation lists (RhmSeed and
 * RhmNzlSeed), and the rest are read from markup sources. Each generated topic has one writing
 * function that fills a TopicWriter. BothLanguages runs that function twice, first in Arabic and
 * then in English after a blank paragraph, so each topic holds both languages one after the other.
 * TopicWriter turns each call into a RichParagraph aligned and directed by the current language.
 * List values pass through ShownText, and in English also through EnglishRemark or
 * RelationEnglish, before they are written.
 */
#include "kindred/book_topics.h"

#include <map>
#include <string_view>
#include <utility>

#include "files/book_markup.h"
#include "files/text_file.h"
#include "kindred/relation_lists.h"

namespace zalvar {
namespace {

// Font sizes are in half-points, so 32 is a 16-point title and 26 a 13-point heading.
constexpr int kTitleHalfPoints = 32;
constexpr int kHeadingHalfPoints = 26;
constexpr std::string_view kDash = " \xE2\x80\x94 ";  // an em dash between blanks
// Groups are numbered 1 to 9. The arrays below have kGroupCount + 1 entries and leave index 0
// empty, so a group number indexes them directly.
constexpr int kGroupCount = 9;

// Holds one text in both languages; In picks the text for the current language.
struct Bi {
  std::string_view ar;
  std::string_view en;
  std::string_view In(bool arabic) const { return arabic ? ar : en; }
};

// The class of each group of the proximity list, as the kindred window names it.
constexpr std::string_view kGroupLabels[kGroupCount + 1] = {"",    "1",   "2",   "3",   "4-1",
                                                            "4-2", "4-3", "4-4", "4-5", "4-6"};
constexpr Bi kGroupTitles[kGroupCount + 1] = {
    {"", ""},
    {"فروع الميت من جهة البنات وبنات الابن",
     "the deceased's descendants through daughters and sons' daughters"},
    {"الأجداد الفاسدون والجدات الفاسدات", "the false grandfathers and false grandmothers"},
    {"فروع أبوي الميت: أولاد الإخوة والأخوات من ذوي الأرحام",
     "the descendants of the deceased's parents: children of brothers and sisters who are "
     "kindred"},
    {"أعمام الميت لأم وعماته وأخواله وخالاته",
     "the deceased's uncles through the mother, paternal aunts, maternal uncles and aunts"},
    {"أولاد من في الصنف 4-1، وبنات أعمام الميت الأشقاء أو لأب",
     "the children of class 4-1, and the daughters of the deceased's full or paternal uncles"},
    {"أعمام أبوي الميت لأم وعماتهما وأخوالهما وخالاتهما",
     "the uncles through the mother, aunts, maternal uncles and aunts of the deceased's parents"},
    {"أولاد من في الصنف 4-3، وبنات أعمام أبي الميت الأشقاء أو لأب",
     "the children of class 4-3, and the daughters of the father's full or paternal uncles"},
    {"أعمام الأجداد والجدات لأم وعماتهم وأخوالهم وخالاتهم",
     "the uncles through the mother, aunts, maternal uncles and aunts of the grandparents"},
    {"أولاد من في الصنف 4-5، وبنات أعمام جد الميت الأشقاء أو لأب",
     "the children of class 4-5, and the daughters of the grandfather's full or paternal "
     "uncles"},
};

constexpr Bi kClass = {"الصنف ", "Class "};

// The remarks of the substitution list are Arabic; in English they are read through
// these phrases, longer ones first so that a phrase is not cut by a shorter one.
constexpr std::pair<std::string_view, std::string_view> kRemarkPhrases[] = {
    {"الشافعي وأحمد؟", "Shafii and Hanbali copy"},
    {"أحمد ومالك؟", "Hanbali and Maliki copy"},
    {"احمد ومالك", "Hanbali and Maliki only"},
    {"الشافعي؟", "Shafii copy"},
    {"عند مالك فقط", "in the Maliki school only"},
    {"مالك؟", "Maliki copy"},
    {"مالك", "Maliki only"},
    {"بعد 3 درجات", "after 3 degrees"},
    {"بعد درجتين", "after 2 degrees"},
    {"درجة درجة", "degree by degree"},
    {"قرأبة لأب أب الأم", "kin -F of Fth Mth"},
    {"قرأبة لأم أب الأم", "kin -M of Fth Mth"},
    {"قرأبة لأب أم الأب", "kin -F of Mth Fth"},
    {"قرأبة لأب أم الأم", "kin -F of Mth Mth"},
    {"قرأبة لأم أب الأب", "kin -M of Fth Fth"},
    {"قرأبة لأب الأم", "kin -F of Mth"},
    {"مجموعة", "group"},
};

// Replaces each phrase in list order. The search resumes after the inserted English, so inserted
// text is never searched again. Because "مالك؟" comes before "مالك", it becomes "Maliki copy" and
// not "Maliki only" followed by the question mark.
std::string EnglishRemark(std::string_view arabic) {
  std::string text(arabic);
  for (const auto& [from, to] : kRemarkPhrases) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

// Makes a run with the given text, boldness and size, with no other run settings.
RichRun Run(std::string_view text, bool bold = false, int halfPoints = 0) {
  RichRun run;
  run.text = std::string(text);
  run.bold = bold;
  run.halfPoints = halfPoints;
  return run;
}

// Starts in Arabic. Language affects only the paragraphs added after it, since Add fixes each
// paragraph's alignment and direction when it is added.
class TopicWriter {
 public:
  void Language(bool arabic) { arabic_ = arabic; }
  bool Arabic() const { return arabic_; }

  void Title(std::string_view text) { Add({Run(text, true, kTitleHalfPoints)}); }
  void Heading(std::string_view text) { Add({Run(text, true, kHeadingHalfPoints)}); }
  void Text(std::string_view text) { Add({Run(text)}); }
  void Blank() { Add({}); }

  // A relation: its number and name in bold, then its fields joined by dashes.
  void Entry(std::string_view head, const std::vector<std::string>& fields) {
    // Skips empty fields, so no dash stands alone. The fields {"a", "", "b"} give " — a — b" after
    // the bold head.
    std::string rest;
    for (const std::string& field : fields) {
      if (field.empty()) continue;
      rest += kDash;
      rest += field;
    }
    Add({Run(head, true), Run(rest)});
  }

  // Moves the document out, so call it once, after all writing is done.
  RichDocument Take() { return std::move(document_); }

 private:
  void Add(std::vector<RichRun> runs) {
    RichParagraph paragraph;
    paragraph.alignment = arabic_ ? RichAlignment::Right : RichAlignment::Left;
    paragraph.direction = arabic_ ? RichDirection::RightToLeft : RichDirection::LeftToRight;
    for (RichRun& run : runs) {
      // Empty runs are dropped, so Blank and an Entry with no fields still add a paragraph that
      // has no runs.
      if (!run.text.empty()) paragraph.runs.push_back(std::move(run));
    }
    document_.paragraphs.push_back(std::move(paragraph));
  }

  bool arabic_ = true;
  RichDocument document_;
};

// Closes each language half of a topic with a blank line and the source notice.
void SourceNote(TopicWriter& out) {
  out.Blank();
  if (out.Arabic()) {
    out.Text(
        "المصدر: قائمتا القرابات في برنامج زلفار (قائمة القرابة لمذهب الحنفية وقائمة التنزيل "
        "لسائر المذاهب)، وقد وُلِّد هذا النص منهما آلياً فهو يطابق ما يحسب به البرنامج. الترخيص: "
        "ترخيص برنامج زلفار نفسه.");
  } else {
    out.Text(
        "Source: Zalvar's two kindred relation lists (the proximity list of the Hanafi school and "
        "the substitution list of the other schools); this text is generated from them, so it "
        "matches what the program computes with. Licence: that of the Zalvar program.");
  }
}

// Returns empty for an empty value, so Entry leaves out the whole field, label included.
std::string Label(std::string_view label, std::string_view value) {
  if (value.empty()) return {};
  return std::string(label) + std::string(value);
}

// Puts two blanks between the number and the name, e.g. "12  name".
std::string Head(int number, std::string_view name) {
  return std::to_string(number) + "  " + std::string(name);
}

// The English name first, the Arabic one after it so that a user can find either.
std::string EnglishHead(int number, std::string_view english, std::string_view arabic) {
  return Head(number, english) + " (" + std::string(arabic) + ")";
}

// The relation numbers an exclusion list names, "3-336" for the list "3".
std::string ExclusionText(std::string_view first1, bool arabic) {
  // If the list cannot be parsed as ranges, its shown text is returned unchanged.
  const std::string shown = ShownText(first1);
  if (shown.empty()) return {};
  const auto ranges = ParseExclusionList(first1);
  if (!ranges) return shown;
  std::string text;
  // A range prints as one number when both ends are equal. The ranges (3,3) and (10,12) give "3,
  // 10-12" in English; Arabic uses the Arabic comma.
  for (const auto& [from, to] : *ranges) {
    if (!text.empty()) text += arabic ? "، " : ", ";
    text += std::to_string(from);
    if (to != from) text += "-" + std::to_string(to);
  }
  return text;
}

// The heirs in whose place each relation number stands in the substitution list.
std::map<int, std::vector<const RhmNzlRow*>> SubstitutionsByRelation() {
  // Rows are grouped by No2. A relation listed under two heirs keeps both rows in list order, and
  // the map orders the numbers ascending, which the index's second section relies on.
  std::map<int, std::vector<const RhmNzlRow*>> rows;
  for (const RhmNzlRow& row : RhmNzlSeed()) rows[row.No2].push_back(&row);
  return rows;
}

std::string SubstitutedText(const std::vector<const RhmNzlRow*>& rows, bool arabic) {
  std::string text;
  for (const RhmNzlRow* row : rows) {
    if (!text.empty()) text += arabic ? "؛ " : "; ";
    text += arabic ? row->NzlA : row->NzlE;
    const std::string remark = ShownText(row->Note2);
    // Only a remark naming a school is added in brackets; the name of Ahmad is matched in both of
    // its spellings.
    const bool names_school =
        remark.find("مالك") != std::string::npos || remark.find("الشافعي") != std::string::npos ||
        remark.find("أحمد") != std::string::npos || remark.find("احمد") != std::string::npos;
    if (names_school) text += " (" + (arabic ? remark : EnglishRemark(remark)) + ")";
  }
  return text;
}

// The heading of one class of the proximity method ("الصنف: 4-1: ...").
void ClassHeading(TopicWriter& out, int group) {
  const bool ar = out.Arabic();
  // Group 4 gives "Class 4-1: " followed by that group's title, through kGroupLabels.
  out.Heading(std::string(kClass.In(ar)) + std::string(kGroupLabels[group]) + ": " +
              std::string(kGroupTitles[group].In(ar)));
}

void WriteRelationIndex(TopicWriter& out) {
  const bool ar = out.Arabic();
  const auto substitutions = SubstitutionsByRelation();
  out.Title(ar ? "جداول ذوي الأرحام" : "Kindred relations: all tables");
  out.Text(ar ? "كل قرابة من ذوي الأرحام يعرفها البرنامج، برقمها الذي تحمله في نافذة ذوي الأرحام، "
                "واسمها بالعربية ورمزها بالإنجليزية، وصنفها في طريقة القرابة (مذهب الحنفية)، "
                "والوارث الذي تنزل مكانه في طريقة التنزيل (المالكية والشافعية والحنابلة). "
                "وقد تنزل القرابة الواحدة مكان وارثين مختلفين بحسب المذهب، فيُذكر المذهب بين قوسين."
              : "Every kindred relation the program knows, with the number it has in the kindred "
                "window, its Arabic name and English code, its class in the proximity method (the "
                "Hanafi school) and the heir in whose place it stands in the substitution method "
                "(the Maliki, Shafii and Hanbali schools). One relation can stand in the place of "
                "two different heirs by school; the school is then named in brackets.");
  out.Text(ar ? "رموز الأسماء بالإنجليزية: son ابن، dat بنت، Fth أب، Mth أم، brt أخ، sis أخت، "
                "Func عم، Fant عمة، Munc خال، Mant خالة؛ واللاحقة 2- شقيق، F- لأب، M- لأم."
              : "The codes: son, dat (daughter), Fth (father), Mth (mother), brt (brother), sis "
                "(sister), Func (paternal uncle), Fant (paternal aunt), Munc (maternal uncle), "
                "Mant (maternal aunt); the endings -2 full, -F through the father, -M through the "
                "mother. A code reads from the deceased outward: \"son dat\" is a daughter's son.");
  int group = 0;
  for (const RhmRow& row : RhmSeed()) {
    // A heading is written each time the group changes from the previous row, so the seed order
    // decides where the headings fall.
    if (row.group1 != group) {
      group = row.group1;
      ClassHeading(out, group);
    }
    const auto found = substitutions.find(row.No1);
    const std::string heirs =
        found == substitutions.end() ? std::string() : SubstitutedText(found->second, ar);
    if (ar) {
      out.Entry(Head(row.No1, row.Qa), {row.Qe, Label("ينزل مكان: ", heirs)});
    } else {
      out.Entry(EnglishHead(row.No1, row.Qe, row.Qa), {Label("in place of: ", heirs)});
    }
  }
  out.Heading(ar ? "قرابات في قائمة التنزيل وحدها" : "Relations of the substitution list only");
  out.Text(ar ? "هذه القرابات لا تُذكر في قائمة القرابة، ولا تُحسب إلا في مذهب من ذُكر."
              : "These relations are not in the proximity list; only the schools named count "
                "them.");
  for (const auto& [number, rows] : substitutions) {
    // Skips the numbers up to kRhmRowCount, which were written in the first section. Each
    // remaining relation takes its names from its first row.
    if (number <= kRhmRowCount) continue;
    const RhmNzlRow& row = *rows.front();
    const std::string heirs = SubstitutedText(rows, ar);
    if (ar) {
      out.Entry(Head(number, row.Qa2), {row.Qe2, Label("ينزل مكان: ", heirs)});
    } else {
      out.Entry(EnglishHead(number, row.Qe2, row.Qa2), {Label("in place of: ", heirs)});
    }
  }
  SourceNote(out);
}

void WriteProximityList(TopicWriter& out) {
  const bool ar = out.Arabic();
  out.Title(ar ? "جدول ذوي الأرحام بالقرابة" : "Kindred by proximity (Hanafi)");
  out.Text(ar ? "في مذهب الحنفية يرث ذوو الأرحام بالقرابة: يرث أقرب الأصناف الأربعة الذي له حي، "
                "وداخل الصنف يحجب الأقرب الأبعد. لكل قرابة هنا رقمها واسمها وجنسها ودرجتها "
                "(في الأصناف الثلاثة الأولى)، ومن تنزل منزلته، والجهة التي يُقسم عندها نصيبها "
                "(ثلثان لجهة الأب وثلث لجهة الأم)، وأرقام القرابات التي تحجبها إذا وُجد منها أحد."
              : "In the Hanafi school the distant kindred inherit by proximity: the nearest of the "
                "four classes that has a living member inherits, and within it the nearer exclude "
                "the farther. Each relation below shows its number, name, sex, degree (in the "
                "first three classes), the person whose place it takes, the side at which its "
                "share is split (two thirds to the father's side, one third to the mother's) and "
                "the numbers of the relations it excludes when one of it is alive.");
  int group = 0;
  for (const RhmRow& row : RhmSeed()) {
    if (row.group1 != group) {
      group = row.group1;
      ClassHeading(out, group);
    }
    const std::string degree = ShownText(row.Note1);
    const std::string place = ShownText(row.NzlA);
    const std::string side = ShownText(row.Side1);
    const std::string excludes = ExclusionText(row.First1, ar);
    if (ar) {
      // Sex1 equal to 1 is shown as male; any other value is shown as female.
      out.Entry(Head(row.No1, row.Qa),
                {row.Sex1 == 1 ? "ذكر" : "أنثى", Label("الدرجة: ", degree),
                 Label("المنزلة: ", place), Label("من جهة: ", side), Label("يحجب: ", excludes)});
    } else {
      // RelationEnglish is applied only to a non-empty place or side, so an empty one stays empty
      // and is dropped.
      out.Entry(EnglishHead(row.No1, row.Qe, row.Qa),
                {row.Sex1 == 1 ? "male" : "female", Label("degree ", degree),
                 Label("place of: ", place.empty() ? "" : RelationEnglish(place)),
                 Label("side: ", side.empty() ? "" : RelationEnglish(side)),
                 Label("excludes: ", excludes)});
    }
  }
  SourceNote(out);
}

void WriteSubstitutionList(TopicWriter& out) {
  const bool ar = out.Arabic();
  out.Title(ar ? "تنزيل ذوي الأرحام" : "Kindred by substitution (Maliki, Shafii, Hanbali)");
  out.Text(
      ar ? "في مذاهب المالكية والشافعية والحنابلة يُنزَّل كل واحد من ذوي الأرحام منزلة الوارث "
           "الذي يُدلي به، فيأخذ ما كان يأخذه. القرابات هنا مجموعة تحت الوارث الذي تنزل "
           "مكانه، ولكل قرابة رقمها واسمها، ودرجتها تحت ذلك الوارث، وقرابتها منه، وإن كانت "
           "تصل إليه بواسطة ثانية فتلك الواسطة وقرابتها منها (ثم ينزل)، وملاحظات المذاهب، "
           "وما تحجبه من القرابات تحت الوارث نفسه."
         : "In the Maliki, Shafii and Hanbali schools each distant relative stands in the place "
           "of the heir through whom he is related and takes what that heir would take. The "
           "relations are grouped under the heir whose place they take; each shows its "
           "number and name, its degree below that heir, its relation to the heir, the second "
           "intermediary and the relation to it when it reaches the heir through one (then in "
           "place of), the schools' remarks, and the relations under the same heir it "
           "excludes.");
  out.Text(ar ? "رموز الحجب: رقم أو مدى مثل 117-128 يحجبه صاحب السطر متى وُجد؛ ^#n يحجب n إذا كانوا "
                "اثنين فأكثر؛ ^#n/m كذلك إذا لم يوجد m. والملاحظة «مالك؟» أو «الشافعي وأحمد؟»: "
                "القرابة مذكورة مرتين تحت وارثين، وهذا السطر لمن ذُكر من المذاهب؛ «مالك» وحده: "
                "القرابة في مذهب مالك فقط."
              : "Exclusion codes: a number or a range such as 117-128 is excluded whenever this "
                "relation is alive; ^#n excludes n when there are two or more of this relation; "
                "^#n/m likewise when there is none of m. A remark \"Maliki copy\" or \"Shafii and "
                "Hanbali copy\": the relation is listed twice, under two heirs, and this row "
                "serves the schools named; \"Maliki only\": the relation counts only in the "
                "Maliki school.");
  int heir = 0;
  for (const RhmNzlRow& row : RhmNzlSeed()) {
    // A heading is written whenever SortNo changes. The English heading gives the heir's English
    // name, then the Arabic one in brackets.
    if (row.SortNo != heir) {
      heir = row.SortNo;
      out.Heading(std::string(ar ? "ينزل مكان " : "In place of ") + std::to_string(heir) + ": " +
                  (ar ? row.NzlA : row.NzlE + " (" + row.NzlA + ")"));
    }
    const std::string near = ShownText(row.QQrba);
    const std::string then1 = ShownText(row.NzlA2);
    const std::string then2 = ShownText(row.QQrba2);
    std::string then = then1;
    // The second intermediary and its relation are joined by " / " only when both are present;
    // either one alone is shown without the slash.
    if (!then2.empty()) then += (then.empty() ? "" : " / ") + then2;
    const std::string remark = ShownText(row.Note2);
    const std::string excludes = ShownText(row.Hjb);
    if (ar) {
      out.Entry(Head(row.No2, row.Qa2),
                {"الدرجة " + std::to_string(row.DqrbaFather), Label("قرابته من المنزَّل: ", near),
                 Label("ثم ينزل: ", then), Label("ملاحظة: ", remark), Label("يحجب: ", excludes)});
    } else {
      // In English each part goes through RelationEnglish separately, so the slash between them is
      // kept.
      std::string thenEnglish = then1.empty() ? "" : RelationEnglish(then1);
      if (!then2.empty())
        thenEnglish += (thenEnglish.empty() ? "" : " / ") + RelationEnglish(then2);
      out.Entry(EnglishHead(row.No2, row.Qe2, row.Qa2),
                {"degree " + std::to_string(row.DqrbaFather),
                 Label("to the heir: ", near.empty() ? "" : RelationEnglish(near)),
                 Label("then in place of: ", thenEnglish), Label("remark: ", EnglishRemark(remark)),
                 Label("excludes: ", excludes)});
    }
  }
  SourceNote(out);
}

template <typename Write>
RichDocument BothLanguages(Write write) {
  TopicWriter out;
  write(out);
  out.Language(false);
  out.Blank();
  write(out);
  return out.Take();
}

}  // namespace

RichDocument RelationIndexTopic() {
  return BothLanguages(WriteRelationIndex);
}

RichDocument ProximityListTopic() {
  return BothLanguages(WriteProximityList);
}

RichDocument SubstitutionListTopic() {
  return BothLanguages(WriteSubstitutionList);
}

// The three generated topics come first under fixed names, then each markup topic is read from
// sourceDir with ".txt" appended. A missing source throws FileError, and other read failures throw
// from ReadFileBytes.
std::vector<BookTopic> GeneratedBookTopics(const std::filesystem::path& sourceDir) {
  std::vector<BookTopic> topics;
  topics.push_back({"rahm tables", RelationIndexTopic()});
  topics.push_back({"rahm qaraba", ProximityListTopic()});
  topics.push_back({"tanzeel rhm", SubstitutionListTopic()});
  for (const char* name : kMarkupTopics) {
    const std::filesystem::path source = sourceDir / (std::string(name) + ".txt");
    const std::optional<std::string> text = ReadFileBytes(source);
    if (!text) throw FileError("missing book source: " + source.string());
    topics.push_back({name, ReadBookMarkup(*text)});
  }
  return topics;
}

}  // namespace zalvar
