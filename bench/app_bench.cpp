// Speed of the desktop program on the offscreen platform: from start to a usable
// main window (first start in an empty folder, and a later start), and one
// recalculation of a large case as the user triggers it (refresh, result grid and
// its painting).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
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
  if (form->model().ResTd.size() < 400) state.SkipWithError("the large case was not entered");
  int value = 3;
  for (auto _ : state) {
    wives->setValue(value);
    form->resultGrid()->viewport()->repaint();
    value = value == 3 ? 4 : 3;
  }
  state.counters["rows"] = static_cast<double>(form->model().ResTd.size());
  form.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecalculateLargeCase)->Unit(benchmark::kMillisecond);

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
