// Cost of the preference store as the game uses it: a durable write of each number type, and a read.
// Goal: a durable write within 50 µs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

// A store in a fresh temp folder holding the keys of a first run, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "duv-bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    dir_ = pattern;
    log_.SetStderr(false);
    std::string error;
    store_ = duv::SqlitePreferences::Open((dir_ / "prefs.db").string(), log_, &error);
    if (!store_) throw std::runtime_error(error);
    for (int n = 1; n <= 19; ++n) {
      store_->SetInt("DuvUveShopId_" + std::to_string(n), n == 1 ? 1 : 0);
      store_->SetInt("SceneShopid_" + std::to_string(n), n == 1 ? 1 : 0);
    }
    store_->SetString("Player_Name", "输入名字");
    store_->SetInt("Player_total_gold", 0);
    store_->SetFloat("player_enemy_li", 3.12f);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  duv::SqlitePreferences& operator*() { return *store_; }
  duv::SqlitePreferences* operator->() { return store_.get(); }

 private:
  std::filesystem::path dir_;
  duv::Log log_;
  std::unique_ptr<duv::SqlitePreferences> store_;
};

void BM_SetIntDurable(benchmark::State& state) {
  BenchStore store;
  int32_t gold = 0;
  for (auto _ : state) store->SetInt("Player_total_gold", ++gold);
}
BENCHMARK(BM_SetIntDurable);

void BM_SetFloatDurable(benchmark::State& state) {
  BenchStore store;
  float force = 3.12f;
  for (auto _ : state) store->SetFloat("player_enemy_li", force += 0.01f);
}
BENCHMARK(BM_SetFloatDurable);

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Player_total_gold"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
