// Speed of the desktop program on the offscreen platform: from start to a usable
// main window (first start in an empty folder, and a later start), one
// recalculation of a large case as the user triggers it (refresh, result grid and
// its painting), and the kindred window: shown from the main window's kindred
// button, and one recalculation with its grids painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_setup.h"
#include "app/zalvar_form.h"

using namespace zalvar;

namespace {

class NoQuestions : public SessionUi, public app::WindowUi {
 public:
  Answer AskSaveChanges(const std::string&, const std::string&) override { return Answer::No; }
  Answer AskReplaceFile(const std::string&) override { return Answer::Cancel; }
  std::optional<std::string> AskOpenPath(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void ShowMessage(const std::string&) override {}
  std::optional<QColor> AskColour(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  void Inform(QWidget*, const QString&) override {}
  std::optional<QString> AskPdfPath(QWidget*, const QString&,
                                    const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<QString> AskJpegPath(QWidget*, const QString&,
                                     const std::filesystem::path&) override {
    return std::nullopt;
  }
};

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zalvar-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Created, shown and past its about panel: the window a user can work in.
std::unique_ptr<app::TZalvarForm> StartWindow(const std::filesystem::path& folder,
                                              NoQuestions& ui) {
  auto form = std::make_unique<app::TZalvarForm>(folder, ui, ui);
  form->resize(1280, 900);
  form->show();
  form->HolOkClick();
  QApplication::processEvents();
  return form;
}

void BM_FirstStart(benchmark::State& state) {
  NoQuestions ui;
  for (auto _ : state) {
    state.PauseTiming();
    const auto folder = FreshFolder();
    state.ResumeTiming();
    auto form = StartWindow(folder, ui);
    benchmark::DoNotOptimize(form.get());
    state.PauseTiming();
    form.reset();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

void BM_LaterStart(benchmark::State& state) {
  NoQuestions ui;
  const auto folder = FreshFolder();
  StartWindow(folder, ui)->close();
  for (auto _ : state) {
    auto form = StartWindow(folder, ui);
    benchmark::DoNotOptimize(form.get());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

// 200 sons, 200 daughters, four wives, both parents and two grandmothers, in the
// view with the heir panel and the result grid; each iteration changes the wives'
// count as the user's stepper does and paints the grid.
void BM_RecalculateLargeCase(benchmark::State& state) {
  NoQuestions ui;
  const auto folder = FreshFolder();
  auto form = StartWindow(folder, ui);
  form->OneColMClick();
  DialogSet& d = form->dialogs();
  d.InputClick(ebn);
  d.descendants.MaleClick(1, true);
  d.descendants.SetMaleCount(200);
  d.descendants.FemaleClick(1, true);
  d.descendants.SetFemaleCount(1, 200);
  d.descendants.OKBtnClick();
  d.InputClick(jda);
  d.grandmothers.Click(1, 1, true);
  d.grandmothers.Click(1, 2, true);
  d.grandmothers.OkBtnClick();
  form->heirPanel()->overlay(ab)->box()->click();
  form->heirPanel()->overlay(om)->box()->click();
  QSpinBox* wives = form->heirPanel()->input(zojat);
  wives->setValue(4);
  QApplication::processEvents();
  if (form->model().Table().size() < 400) state.SkipWithError("the large case was not entered");
  int value = 3;
  for (auto _ : state) {
    wives->setValue(value);
    form->resultGrid()->viewport()->repaint();
    value = value == 3 ? 4 : 3;
  }
  state.counters["rows"] = static_cast<double>(form->model().Table().size());
  form.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecalculateLargeCase)->Unit(benchmark::kMillisecond);

// The kindred window in the Hanafi school (proximity, arg 0) and the Shafii school
// (substitution, arg 2): from the main window's kindred button to the window shown
// and painted.
void BM_ShowKindredWindow(benchmark::State& state) {
  NoQuestions ui;
  const auto folder = FreshFolder();
  auto form = StartWindow(folder, ui);
  form->MthCBChange(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    form->RhmBtnClick();
    form->rhmForm()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    if (!form->rhmForm()->isVisible()) state.SkipWithError("the kindred window is not shown");
    form->rhmForm()->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  form.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShowKindredWindow)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A wife, a daughter's son, a daughter's daughter, a full maternal uncle and a full
// paternal aunt, typed into the shown grid's count column; each iteration types the
// daughter's daughter's count as a user does, which recalculates and draws the
// window, and paints the result grid and the relations grid.
void BM_KindredRecalculate(benchmark::State& state) {
  NoQuestions ui;
  const auto folder = FreshFolder();
  auto form = StartWindow(folder, ui);
  form->MthCBChange(static_cast<int>(state.range(0)));
  form->RhmBtnClick();
  QApplication::processEvents();
  app::TRhmForm* w = form->rhmForm();
  const bool proximity = w->ShowsProximity();
  QTableWidget* grid = proximity ? w->proximityGrid() : w->substitutionGrid();
  // Relation numbers in the proximity list, row ids in the substitution list.
  struct Relative {
    int no1, id;
  };
  constexpr Relative kSonOfDaughter{1, 1}, kDaughterOfDaughter{2, 2}, kMaternalUncle{101, 36},
      kPaternalAunt{97, 23};
  const auto countCell = [&](Relative r) {
    const int row = proximity ? w->ProximityRow(r.no1) : w->SubstitutionRow(r.id);
    return row < 0 ? nullptr : grid->item(row, 3);
  };
  w->wivesBox()->setValue(1);
  for (Relative r : {kSonOfDaughter, kDaughterOfDaughter, kMaternalUncle, kPaternalAunt}) {
    QTableWidgetItem* cell = countCell(r);
    if (!cell) {
      state.SkipWithError("a relation of the case is not in the grid");
      return;
    }
    cell->setText(QStringLiteral("1"));
  }
  QApplication::processEvents();
  if (w->resultGrid()->columnCount() < 3) state.SkipWithError("the case has no result");
  QTableWidgetItem* cell = countCell(kDaughterOfDaughter);
  int count = 2;
  for (auto _ : state) {
    cell->setText(QString::number(count));
    w->resultGrid()->viewport()->repaint();
    grid->viewport()->repaint();
    count = count == 2 ? 1 : 2;
  }
  state.counters["columns"] = w->resultGrid()->columnCount();
  form.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KindredRecalculate)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  app::PrepareApplication(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
