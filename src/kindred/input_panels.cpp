// The choices of the kindred window's input panels, and their texts.
#include "kindred/input_panels.h"

#include <array>
#include <string_view>

#include "files/captions.h"
#include "files/codepage.h"

namespace zalvar {

namespace {
// Sort numbers 18 to 22 are the five sibling kinds; subtracting the offset gives kinds 1 to 5,
// which index the kind names below at kind - 1.
constexpr int kFirstSiblingSortNo = 18, kLastSiblingSortNo = 22;
constexpr int kSiblingSortNoOffset = 17;
// Relations numbered below this get their counts from the descendants tree, so the count box is
// not typed.
constexpr int kFirstTypedRelation = 23;

constexpr BiText kSiblingPrompt = {"املأ أعداد المدلى بهم للصنف المحدد: ",
                                   "Fill in the numbers of intermediaries of the selected kind: "};
// In sort-number order: sort number 19 is kind 2, "شقيقة" or "sis-2".
constexpr std::string_view kSiblingKindAr[] = {"شقيق", "شقيقة", "أخ لأب", "أخت لأب", "أخ/ت لأم"};
constexpr std::string_view kSiblingKindEn[] = {"brt-2", "sis-2", "brt-F", "sis-F", "brt/sis-M"};

constexpr std::array<std::string_view, kQuestionCount> kQuestionCaptionsEn = {
    "The relatives through the siblings, even if excluded, descend from two or more siblings",
    "The mother's uncles are 2 or more",
    "The uncles of the mother's father are 2 or more",
    "The maternal uncles of the mother's father are 2 or more",
    "The maternal uncles of the father's father are 2 or more",
    "The mother's maternal uncles are 2 or more",
    "The uncles of the father's mother are 2 or more",
    "The uncles of the mother's mother are 2 or more"};


// Characters from..from+count-1 (1-based) of a UTF-8 text.
std::string_view Utf8Mid(std::string_view s, int from, int count) {
  // Utf8Prefix gives byte offsets for the first from-1 and from-1+count characters; the bytes
  // between them are the wanted characters.
  const size_t a = Utf8Prefix(s, from - 1);
  const size_t b = Utf8Prefix(s, from - 1 + count);
  return s.substr(a, b - a);
}

bool IsChildWord(std::string_view w) {
  return w == "ابن" || w == "بنت";
}

// A sibling's grandchild: "ابن ابن", "بنت ابن", "ابن بنت" or "بنت بنت" at the start.
bool IsSiblingsGrandchild(std::string_view qa2) {
  // Characters 1-3 and 5-7 must each be "ابن" or "بنت", with a blank at 4: "بنت ابن شقيق" passes.
  return IsChildWord(Utf8Mid(qa2, 1, 3)) && Utf8Mid(qa2, 4, 1) == " " &&
         IsChildWord(Utf8Mid(qa2, 5, 3));
}

// The substitution-table notes shown by SubstitutionHelp; the Arabic and English lists differ in
// content and length, not only in language.
const std::vector<std::string> kHelpAr = {
    "ملاحظات على جدول ذوي الأرحام(تنزيل))-(المالكي والشافعي والحنبلي)ـ",
    "الحقل تنزيل يعبر عن رقم الشخص الذي ينزل منزلته صاحب السجل",
    "مثال 5/2/26 اب اب ام/ام/اب اب",
    "ـ5 هو رقم ام حيث أن اب اب ام ينزل منزلة ام(رقم 5)",
    "ـ2 هو درجة القرابة",
    "وهذه تفيد فيما يلي",
    "الذين يحملون رقم التنزيل نفسه كل درجة قرابة تحجب الذين يحملون درجات ",
    "أكبر",
    "أي أن أي شخص يحمل 5/2",
    "يحجب كل الأشخاص 5/3، 5/4",
    "",
    "الحجب في هذا الجزء من البرنامج يتم على عدة مراحل",
    "أ- حجب الدرجة (ذكر في الفقرة السابقة",
    "ب- ضمن ذات (التنزيل) وذات (الدرجة) من يكون(القرابة للمنزل) من ",
    "اصحاب الفروض يحجب من يكون من ",
    "ذوي الأرحام",
    "وذكر ذلك في الحقل (يحجب)ـ",
    "ج- حجب يخص القواعد الأساسية لحجب ذوي الفروض بعضهم ",
    "لبعض ",
    "مثلاً من ينزل منزلة الأب يحجب كل من ينزل منزلة الجد وكل من ",
    "ينزل منزلة الأخوة أو أبناءهم",
    "وكذلك حسب المذاهب يحجب كل من ينزل منزلة جدة مدلية ",
    "بالأب(حسب مالك والشافعي)",
    "وهكذا",
    "يجب الإجابة على بعض الاستفسارات في هذه المرحلة لتعيين دقيق ",
    "للحجب",
    "ومن هذه الأسئلة معرفة عدد بنات الميت الائي أدلى بهن ذوو الأرحام",
    "أي أصحاب السجلات التي تحمل رقم التنزيل (1) يجب على مستخدم ",
    "البرنامج تحديد أعدادهم",
    "ويجب تحديد عدد من ينزل مكانهم (البنت)",
    "",
    "ان ذوي الأرحام من 1/1/1  حتى 1/3/22 يمكن أن يدلوا ببنت ",
    "واحدة عندها يمكن أن يرث 2/1/3 حتى ",
    "3/1/10",
    "أو أن يدلوا بعدة بنات فيحجب من يدلي ببنت ابن أو بنت ابن ابن",
    "كذلك من  يحمل (تنزيل) 19 ينزلون منزلة شقيقة ولكن يجب معرفة ",
    "هل يدلون بشقيقة واحدة أم عدة ",
    "شقيقات",
    "كذلك يجب تحديد عدد أخوة الميت الميتون ولو أنّ من ينزل منزلتهم ",
    "محجوبون لمعرفة حصة من ينزل منزلة ",
    "الأم بالضبط",
    "",
    "",
    "ان الحقل (م) ليس فريداً أي يمكن أن يتكرر",
    "ولكن مجموعة الحقول الثلاثة (تنزيل/درجة/م) تعتبر فريدة أي لا يمكن ",
    "تكرارها مرتين في الجدول",
    "مثال 6/2/28  اب ام اب اب",
    "و 13/1/28 اب ام اب اب",
    "نلاحظ الحقل م =28 مكرر في الجدول أما تتالي الحقول الثلاثة فلا يمكن ",
    "تكراره",
    "هذا التكرار يحدث فقط عندما يكون في الملاحظات اشارة الاستفهام (؟) أي ",
    "وجود ؟ في الملاحظات يعني أن هذا ",
    "الشخص مكرر مرتين في الجدول ويقوم البرنامج بحذف أحد السجلين حسب ",
    "المذهب",
    "في الملاحظات:",
    "وجود ؟ ذكر في الفقرة السابقة",
    "عدم وجود شيء يعني أن السجل مطبق على المذاهب الثلاثة",
    "وجود اسم مذهب دون ؟ يعني أن هذا السجل يظهر فقط في هذا المذهب ",
    "ويختفي في المذاهب الأخرى",
    "",
    "وجود * في الحقل (القرابة للمنزل) أو (القرابة للمنزل ثانياُ) يعني أن هذا ",
    "الاسم من ذوي الأرحام بالنسبة للحقل(ينزل ",
    "مكان)",
    "مثلاً  1/2/6/ابن بنت بنت/بنت/*ابن بنت",
    "ان ابن بنت من ذوي أرحام البنت",
    "",
    "ووجود # كما في الفقرة السابقة ولكن فقط في المذهب المالكي",
    "ووجود @ كما في الفقرتين السابقتين ولكن فقط في مذهب الإمام أحمد",
    "",
    "وجود م() في الحقل(ينزل مكان) والحقل التالي  تعني أن ما بين قوسين ",
    "فقط في مذهب الإمام مالك",
    "مثال",
    "ـ5/4/59/اب ام اب اب ام/ام/*اب ام اب اب/م(اب اب)-ام اب اب/م(*اب ام)-اب",
    "تعني عند مالك",
    "5/4/59/اب ام اب اب ام/ام/*اب ام اب اب/اب اب/*اب ام",
    "وعند الشافعي وأحمد",
    "5/4/59/اب ام اب اب ام/ام/*اب ام اب اب/ام اب اب/اب",
    "في الحقلين( ينزل ثانياً )و(القرابة للمنزل ثانياً)",
    "وجود # يعني أن محتوى هذا الحقل يظهر فقط عند مالك",
    "ووجود @ يعني ظهوره عند أحمد فقط",
    "وجود#@ يعني ظهور الحقل عند مالك وأحمد",
    "وجود ^# يعني يتم الحجب اذا كان العدد 2 فأكثر",
    "الأرقام في الحقل (يحجب)",
    "هذا السجل يحجب من يحمل الرقم المسلسل المذكور",
    "مثلاً",
    "9/3/54/................../55 ،290-292",
    "هذا السجل يحجب رقم 55 ومن 290 إلى 292 ....",
    "وجود اشارة أكبر > في هذا الحقل يعني يجب الانتباه إلى الحقلين التاليين  ",
    "(المالكي) و (الحنبلي)",
    "فوجود رقم آخر يعني حجب هذا الرقم أيضاً في هذا المذهب",
    "9/3/297   يحجب 54 بالاضافة لمن ذكر في الحقل (يحجب)ـ",
    "وجود × في المالكي أو الحنبلي يعني الغاء محتويات الحقل (يحجب) في ",
    "هذا المذهب",
    "مثلاً",
    "9/3/54",
    "يكون الحقل يحجب فارغاً في مذهب الإمام مالك",
    "",
    "ظهور = في الحقل (يحجب) يعني هذا الحجب خاص بالتنزيل الثاني",
    "ظهور ×= في المالكي يعني في هذا المذهب الحقل يحجب السابق محذوف ",
    "ولكن يوجد حجب خاص بالتنزيل الثاني ",
    "وهو ",
    "ما بعد إشارة المساواة",
    "",
    "",
    "السجل هو سطر والحقل هو عمود",
};

const std::vector<std::string> kHelpEn = {
    "Notes on the substitution table (Maliki, Shafii and Hanbali schools)",
    "",
    "Relation names are written word by word from the relative outward:",
    "\"son dat\" is the son of a daughter, \"dat son sis-2\" the daughter of the son of a full "
    "sister.",
    "",
    "son = son",
    "dat = daughter",
    "Fth = father",
    "Mth = mother",
    "brt-2 = full brother",
    "brt-F = paternal half-brother (same father)",
    "brt-M = maternal half-brother (same mother)",
    "sis-2 = full sister",
    "sis-F = paternal half-sister",
    "sis-M = maternal half-sister",
    "brt/sis-M = maternal half-brother or half-sister",
    "Func = paternal uncle (father's brother)",
    "Fant = paternal aunt (father's sister)",
    "Munc = maternal uncle (mother's brother)",
    "Mant = maternal aunt (mother's sister)",
    "-2 = full (same father and mother), after an uncle or an aunt",
    "-F = through the father only",
    "-M = through the mother only",
    "",
    "Columns:",
    "No = the relation's number; it can appear twice, under two different heirs",
    "Kind = the relation",
    "Inh. as = the heir in whose place the relative stands",
    "Count = the number of living relatives of this kind",
    "Tanzeel = the number of that heir (1 to 32)",
    "Degree = generations between the relative and that heir; within one heir a nearer "
    "degree excludes a farther one",
    "Side (Hanbali school only) = 1 descent, 2 mother's side, 3 father's side",
    "Notes = the schools a row belongs to; a \"?\" marks a relation listed twice, one copy "
    "per school",
    "Excludes = numbers of relations of the same heir that this relative excludes; ^# only "
    "when there are two or more of him",
    "",
    "Counts of descendants come from the descendants tree, those of siblings' grandchildren "
    "from the sibling branches, and those of the children of dead aunts and uncles from the "
    "intermediary groups; they are not typed in the table."};
}  // namespace

// An unknown id gives default panels with no id set; the count is read-only when it comes from the
// tree (No2 below 23) or when the relation belongs to an intermediary group.
SubstitutionPanels PanelsForRow(const KindredCase& kase, int id) {
  SubstitutionPanels p;
  const RhmNzlRow* row = kase.Relations().Nzl(id);
  if (!row) return p;
  p.id = id;
  const bool arabic = kase.Language();
  const int x = row->No2;
  p.group = kase.GetGroup(x);
  p.countReadOnly = x < kFirstTypedRelation || p.group != 0;
  p.tree = x < kFirstTypedRelation;
  const int s = row->SortNo;
  // The sibling panel opens only for sort numbers 18 to 22 whose Arabic relation starts with two
  // child words.
  if (s >= kFirstSiblingSortNo && s <= kLastSiblingSortNo && IsSiblingsGrandchild(row->Qa2)) {
    p.siblings = true;
    p.siblingKind = s - kSiblingSortNoOffset;
    // The second word is the sibling's child: 0 when that child is a son, 1 when a daughter.
    p.siblingSex = Utf8Mid(row->Qa2, 5, 3) == "ابن" ? 0 : 1;
    p.siblingPrompt = std::string(kSiblingPrompt.In(arabic));
    // The prompt lists, in the case language, every sibling's-grandchild relation of the same sort
    // number, each followed by ";  ".
    for (const RhmNzlRow& r : kase.Relations().NzlRows())
      if (r.SortNo == s && IsSiblingsGrandchild(r.Qa2))
        p.siblingPrompt += (arabic ? r.Qa2 : r.Qe2) + ";  ";
    p.siblingName = std::string((arabic ? kSiblingKindAr : kSiblingKindEn)[p.siblingKind - 1]);
  }
  return p;
}

// Out-of-range group or kind, or a kind with no relation number, is hidden; a positive count shows
// it. Otherwise it is shown only if a row of that relation (and of the next number, unless the
// group is daughters-only) passes the school filter and is not excluded.
bool IntermediaryKindShown(const KindredCase& kase, int g, int k) {
  if (g < 1 || g > kAkMainRowCount || k < 1 || k > kIntermediaryKinds) return false;
  const AkMainRow& row = kase.Tables().akMain[g - 1];
  const int nk = row.n[k - 1];
  if (nk == 0) return false;
  if (row.c[k - 1] > 0) return true;
  std::vector<int> relations = {nk};
  if (!IsDaughtersOnlyGroup(g)) relations.push_back(nk + 1);
  for (int no2 : relations)
    for (int id : kase.Relations().NzlIdsOf(no2))
      if (kase.InSchoolFilter(id) && !kase.Mahjob(id)) return true;
  return false;
}

// Relations 321 to 324 lead to the first row of 313 that passes the school filter, 325 to 328 to
// that of 317; in every other case, or when no such row passes, the same id comes back. For
// example, a row of 322 leads to the first filtered row of 313.
int RowAfterChildEntry(const KindredCase& kase, int id) {
  const RhmNzlRow* row = kase.Relations().Nzl(id);
  if (!row) return id;
  int target = 0;
  if (row->No2 >= 321 && row->No2 <= 324) target = 313;
  if (row->No2 >= 325 && row->No2 <= 328) target = 317;
  if (target == 0) return id;
  for (int other : kase.Relations().NzlIdsOf(target))
    if (kase.InSchoolFilter(other)) return other;
  return id;
}

std::string GroupTitle(int g, bool arabic) {
  // The English title puts the number after the words so that it reads the same in
  // either direction.
  return arabic ? std::to_string(g) + "-المدلى بهم" : "Intermediaries " + std::to_string(g);
}

// An index outside 0..kQuestionCount-1 gives an empty caption.
std::string QuestionCaption(int i, bool arabic) {
  if (i < 0 || i >= kQuestionCount) return {};
  return std::string(arabic ? kQuestionCaptions[i] : kQuestionCaptionsEn[i]);
}

// Returns a reference to a namespace-level list that lives for the whole program.
const std::vector<std::string>& SubstitutionHelp(bool arabic) {
  return arabic ? kHelpAr : kHelpEn;
}

}  // namespace zalvar
