// What the store does with every kind of damage a player's file can meet: it starts, or refuses with one
// line, and whatever still read is still there. Then writes the disk refuses: kept in memory, reported once,
// and all written when the disk takes them again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/FileBytes.h"
#include "tests/platform/prefs/TempDir.h"

namespace duv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::ReadFile;
using test::WriteFile;

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A player some way into the game: the game's own keys with values of all three kinds.
std::map<std::string, std::string> PlayerValues() {
  std::map<std::string, std::string> v;
  for (int n = 1; n <= 19; ++n) {
    v["DuvUveShopId_" + std::to_string(n)] = std::to_string(n <= 5 ? 1 : 0);
    v["SceneShopid_" + std::to_string(n)] = std::to_string(n <= 2 ? 1 : 0);
  }
  const char* ints[] = {"DuvUveSelect",  "SceneSelect",          "Player_total_gold", "Player_total_reward",
                        "Player_level",  "Player_Fail_number",   "Skill_zhuangjili",  "Skill_houzuoli",
                        "Skill_tiji",    "data_vibration_state", "data_audio_state",  "OpenStartUI",
                        "dataChangeName"};
  int i = 0;
  for (const char* k : ints) v[k] = std::to_string(100 + 37 * i++);
  v["Player_Name"] = "s:小明 the 2nd";
  v["player_enemy_li"] = "f:3.5";
  v["enemy_player_li"] = "f:2.25";
  return v;
}

void Store(Preferences& p, const std::string& key, const std::string& v) {
  if (v.starts_with("s:")) {
    p.SetString(key, v.substr(2));
  } else if (v.starts_with("f:")) {
    p.SetFloat(key, std::stof(v.substr(2)));
  } else {
    p.SetInt(key, std::stoi(v));
  }
}

std::string Read(const Preferences& p, const std::string& key, const std::string& like) {
  if (!p.HasKey(key)) return "<absent>";
  if (like.starts_with("s:")) return "s:" + p.GetString(key);
  if (like.starts_with("f:")) {
    std::string f = std::to_string(p.GetFloat(key));
    while (f.back() == '0') f.pop_back();
    if (f.back() == '.') f.pop_back();
    return "f:" + f;
  }
  return std::to_string(p.GetInt(key));
}

// The rows a plain SQLite reader gets from the file and its -wal as they lie, read from copies so that
// nothing on disk changes: what the store must still hold after it opens.
std::map<std::string, std::string> PlainlyReadable(const std::string& path) {
  std::map<std::string, std::string> rows;
  test::TempDir copy;
  std::error_code ec;
  for (const char* suffix : {"", "-wal"})
    if (fs::is_regular_file(path + suffix))
      fs::copy_file(path + suffix, copy.File(std::string("c") + suffix), ec);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(copy.File("c").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int type = sqlite3_column_int(stmt, 1);
        const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        if (type == 3) {
          rows[key] = "s:" + text;
        } else if (type == 2) {
          std::string f = std::to_string(sqlite3_column_double(stmt, 2));
          while (f.back() == '0') f.pop_back();
          if (f.back() == '.') f.pop_back();
          rows[key] = "f:" + f;
        } else {
          rows[key] = text;
        }
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

void FlipBit(const std::string& path, size_t offset, int bit) {
  std::string bytes = ReadFile(path);
  ASSERT_LT(offset, bytes.size());
  bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
  WriteFile(path, bytes);
}

size_t Find(const std::string& path, const std::string& text) {
  const size_t at = ReadFile(path).find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return at;
}

// A -wal of another database, as a backup restore or a sync tool leaves it beside the player's file.
void ForeignWal(const std::string& path) {
  test::TempDir other;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.File("o.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL;"
                         "CREATE TABLE scores (who TEXT, points INTEGER);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                         " INSERT INTO scores SELECT 'p' || i, i FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(other.File("o.db-wal"), path + "-wal", fs::copy_options::overwrite_existing);
  sqlite3_close(db);
}

// Access as a player without rights to the folder has: as root, by taking another user's identity for a
// while (root passes every permission check); otherwise by the permission bits.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
    if (geteuid() == 0) {
      EXPECT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
      EXPECT_EQ(seteuid(kNobody), 0);
      asNobody_ = true;
    }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  ~ReadOnlyFolder() {
    fs::permissions(dir_, fs::perms::owner_all);
    if (asNobody_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  static constexpr uid_t kNobody = 65534;
  fs::path dir_;
  bool asNobody_ = false;
};

// A disk with no room: every write of this process past the first byte fails, as on a full file system.
class FullDisk {
 public:
  FullDisk() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// Another program holding the store's write lock.
class LockedStore {
 public:
  explicit LockedStore(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  ~LockedStore() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

class DamagedStoreTest : public ::testing::Test {
 protected:
  DamagedStoreTest() {
    log.SetStderr(false);
    log.SetCapture(true);
  }
  void WritePlayer() {
    std::string error;
    auto store = SqlitePreferences::Open(path, log, &error);
    ASSERT_TRUE(store) << error;
    for (const auto& [k, v] : player) Store(*store, k, v);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& l : log.Captured())
      if (l.find("Saved the") == std::string::npos) lines.push_back(l);
    return lines;
  }
  std::vector<std::string> Aside() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) {
      const std::string n = e.path().filename().string();
      if (n.find(".unreadable-") != std::string::npos || n.find(".foreign-") != std::string::npos)
        names.push_back(n);
    }
    return names;
  }

  test::TempDir dir;
  std::string path = dir.File("prefs.db");
  Log log;
  const std::map<std::string, std::string> player = PlayerValues();
};

struct DamageCase {
  const char* name;
  // Damages the player's closed store; what it returns stays in force while the store is opened.
  std::function<std::shared_ptr<void>(const std::string& path)> damage;
  bool starts;
  const char* line;      // in the one error line, or in the refusal; "" for a start without a word
  bool keepsAll;         // every value of the player is still there, level and gold included
  const char* setAside;  // a name part of the file kept aside, or ""
  SaveRecovery told = SaveRecovery::None;  // what the player is told
  bool withBackup = true;                  // false: a store an older build left, with no backup beside it
};

std::shared_ptr<void> None() {
  return nullptr;
}

// The -wal of a store while it runs, as a copy taken from a killed game (or by a sync tool) holds it.
std::string WalWhileOpen(const std::string& path, const std::function<void(Preferences&)>& writes) {
  Log quiet;
  quiet.SetStderr(false);
  std::string error;
  auto store = SqlitePreferences::Open(path, quiet, &error);
  EXPECT_TRUE(store) << error;
  if (!store) return "";
  writes(*store);
  return ReadFile(path + "-wal");
}

// Another player's store of this game, with the same keys as ours (so its pages fit our file), and its
// -wal, with a level and gold of its own.
std::string OtherPlayersWal(const std::map<std::string, std::string>& values) {
  test::TempDir other;
  const std::string path = other.File("prefs.db");
  WalWhileOpen(path, [&](Preferences& p) {
    for (const auto& [k, v] : values) Store(p, k, v);
  });
  return WalWhileOpen(path, [](Preferences& p) {
    p.SetInt("Player_level", 99);
    p.SetInt("Player_total_gold", 12345);
  });
}

TEST_F(DamagedStoreTest, EachDamageStartsOrRefusesWithOneLineAndKeepsWhatStillReads) {
  const std::string level = player.at("Player_level"), gold = player.at("Player_total_gold");
  const std::vector<DamageCase> cases = {
      {"truncated",
       [](const std::string& p) {
         fs::resize_file(p, fs::file_size(p) - 1500);
         return None();
       },
       true, "restored its backup", true, ".unreadable-", SaveRecovery::FromBackup},
      {"bit-flipped: a page header and four key names",
       [](const std::string& p) {
         // The first leaf's count of fragmented bytes fails the check; the keys still read, some as junk.
         FlipBit(p, 1024 + 7, 3);
         FlipBit(p, Find(p, "Player_level") + 7, 7);      // no longer UTF-8: dropped
         FlipBit(p, Find(p, "Skill_tiji") + 6, 7);        // dropped
         FlipBit(p, Find(p, "SceneShopid_7") + 1, 0);     // "Sbene...": kept as a key nobody reads
         FlipBit(p, Find(p, "data_audio_state") + 2, 4);  // kept likewise
         for (int i = 0; i < 3; ++i) FlipBit(p, 1024 + 7, i);
         return None();
       },
       true, "kept 2 values the backup lacks: \"SbeneShopid_7\", \"dada_audio_state\"", true, ".unreadable-",
       SaveRecovery::FromBackup},
      {"bit-flipped, and no backup",
       [](const std::string& p) {
         FlipBit(p, 1024 + 7, 3);
         FlipBit(p, Find(p, "Player_level") + 7, 7);
         FlipBit(p, Find(p, "Skill_tiji") + 6, 7);
         for (int i = 0; i < 3; ++i) FlipBit(p, 1024 + 7, i);
         return None();
       },
       true, "lost \"Player_\\xecevel\" (a damaged key), \"Skill_\\xf4iji\" (a damaged key)", false,
       ".unreadable-", SaveRecovery::Partly, false},
      {"zeroed",
       [](const std::string& p) {
         WriteFile(p, std::string(fs::file_size(p), '\0'));
         return None();
       },
       true, "restored its backup", true, ".unreadable-", SaveRecovery::FromBackup},
      {"empty (0 bytes)",
       [](const std::string& p) {
         WriteFile(p, "");
         return None();
       },
       true, "was empty (0 bytes); restored it from its backup", true, ".unreadable-",
       SaveRecovery::FromBackup},
      {"missing",
       [](const std::string& p) {
         fs::remove(p);
         return None();
       },
       true, "was missing; restored it from its backup", true, "", SaveRecovery::FromBackup},
      {"empty, and no backup: a first start",
       [](const std::string& p) {
         WriteFile(p, "");
         return None();
       },
       true, "is empty (0 bytes) and has no usable backup; starting as a new player", false, "",
       SaveRecovery::None, false},
      {"garbage",
       [](const std::string& p) {
         WriteFile(p, RandomBytes(fs::file_size(p), 7));
         return None();
       },
       true, "restored its backup", true, ".unreadable-", SaveRecovery::FromBackup},
      {"garbage, and a garbage backup",
       [](const std::string& p) {
         WriteFile(p, RandomBytes(fs::file_size(p), 7));
         WriteFile(p + ".bak", RandomBytes(4096, 9));
         return None();
       },
       true, "its backup", false, ".unreadable-", SaveRecovery::Afresh},
      {"header byte 47 (schema format) set to 5",
       [](const std::string& p) {
         std::string bytes = ReadFile(p);
         bytes[47] = 5;
         WriteFile(p, bytes);
         return None();
       },
       true, "bytes 44 to 47, the schema format, say 5", true, ".unreadable-", SaveRecovery::FromBackup},
      {"header bytes 18 and 19 (file format versions) set to 3",
       [](const std::string& p) {
         std::string bytes = ReadFile(p);
         bytes[18] = bytes[19] = 3;
         WriteFile(p, bytes);
         return None();
       },
       true, "byte 18, the file format version, is 3", true, ".unreadable-", SaveRecovery::FromBackup},
      {"a folder in its place",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
         return None();
       },
       false, "prefs.db is a folder", false, ""},
      {"a FIFO in its place",
       [](const std::string& p) {
         fs::remove(p);
         EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
         return None();
       },
       false, "prefs.db is a FIFO", false, ""},
      {"a folder in the place of its -wal",
       [](const std::string& p) {
         fs::create_directory(p + "-wal");
         return None();
       },
       false, "prefs.db-wal is a folder", false, ""},
      {"a FIFO in the place of its -shm",
       [](const std::string& p) {
         EXPECT_EQ(mkfifo((p + "-shm").c_str(), 0600), 0);
         return None();
       },
       false, "prefs.db-shm is a FIFO", false, ""},
      {"a -wal of another database",
       [](const std::string& p) {
         ForeignWal(p);
         return None();
       },
       true, "-wal file that does not belong to it", true, ".foreign-"},
      {"a -wal of another player's store (level 99, 12,345 gold)",
       [this](const std::string& p) {
         WriteFile(p + "-wal", OtherPlayersWal(player));
         return None();
       },
       true, "it was written for another store", true, ".foreign-"},
      {"an older copy of its own -wal (level 1, no gold)",
       [this](const std::string& p) {
         std::string stale;
         WalWhileOpen(p, [&](Preferences& store) {
           store.SetInt("Player_level", 1);
           store.SetInt("Player_total_gold", 0);
           stale = ReadFile(p + "-wal");
           for (const auto& [k, v] : player) Store(store, k, v);
         });
         WriteFile(p + "-wal", stale);
         return None();
       },
       true, "it is an older copy of the store's own -wal", true, ".foreign-"},
      {"a garbage -wal",
       [](const std::string& p) {
         WriteFile(p + "-wal", RandomBytes(9000, 8));
         return None();
       },
       true, "", true, ""},
      {"read-only folder",
       [](const std::string& p) {
         return std::shared_ptr<void>(std::make_shared<ReadOnlyFolder>(fs::path(p).parent_path()));
       },
       true, "this run's values are kept in memory", true, ""},
      {"full disk", [](const std::string&) { return std::shared_ptr<void>(std::make_shared<FullDisk>()); },
       true, "this run's values are kept in memory", true, ""},
      {"locked by another program",
       [](const std::string& p) { return std::shared_ptr<void>(std::make_shared<LockedStore>(p)); }, true, "",
       true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
    WritePlayer();
    ASSERT_TRUE(fs::is_regular_file(path + ".bak")) << "closing the store leaves its backup";
    if (!c.withBackup) fs::remove(path + ".bak");
    log.ClearCaptured();
    std::shared_ptr<void> inForce = c.damage(path);
    const auto readable = PlainlyReadable(path);
    const std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";

    std::string error;
    auto store = SqlitePreferences::Open(path, log, &error);
    const auto errors = Errors();
    if (!c.starts) {
      EXPECT_EQ(store, nullptr);
      EXPECT_THAT(error, HasSubstr(path));
      EXPECT_THAT(error, HasSubstr(c.line));
      EXPECT_TRUE(errors.empty());
      EXPECT_TRUE(Aside().empty()) << "nothing of the player's was touched";
      // Once the thing in the way is gone, the player's level and gold are all there.
      for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(path + suffix) && !fs::is_regular_file(path + suffix)) fs::remove_all(path + suffix);
      store = SqlitePreferences::Open(path, log, &error);
      ASSERT_TRUE(store) << error;
      EXPECT_EQ(Read(*store, "Player_level", level), level);
      EXPECT_EQ(Read(*store, "Player_total_gold", gold), gold);
      continue;
    }
    ASSERT_TRUE(store) << error;
    if (*c.line) {
      ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
      EXPECT_THAT(errors[0], HasSubstr(c.line));
      EXPECT_THAT(errors[0], HasSubstr(path));
    } else {
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
    EXPECT_EQ(store->recovery(), c.told);

    // What a plain reader gets is the player's, unless the backup took the file's place or the -wal was
    // another's.
    if (c.told != SaveRecovery::FromBackup && std::string(c.setAside) != ".foreign-") {
      for (const auto& [key, value] : readable) {
        const bool gameKey = player.count(key) > 0;
        if (gameKey || c.keepsAll) {
          EXPECT_EQ(Read(*store, key, value), value) << key;
        }
      }
    }
    if (c.keepsAll) {
      for (const auto& [key, value] : player) EXPECT_EQ(Read(*store, key, value), value) << key;
    }
    if (c.keepsAll || c.told == SaveRecovery::Afresh) {
      EXPECT_EQ(Read(*store, "Player_level", level), c.keepsAll ? level : "<absent>");
      EXPECT_EQ(Read(*store, "Player_total_gold", gold), c.keepsAll ? gold : "<absent>");
    }

    const auto aside = Aside();
    if (*c.setAside) {
      // The refused file, or the foreign -wal, with the companions that went aside with it.
      ASSERT_FALSE(aside.empty());
      for (const auto& n : aside) EXPECT_THAT(n, HasSubstr(c.setAside));
      if (std::string(c.setAside) == ".unreadable-") {
        const auto main = std::min_element(aside.begin(), aside.end(),
                                           [](const auto& a, const auto& b) { return a.size() < b.size(); });
        EXPECT_EQ(ReadFile(dir.File(*main)), before) << "the refused file is kept as it was";
      }
    } else {
      EXPECT_TRUE(aside.empty()) << ::testing::PrintToString(aside);
    }

    // Progress made after the damage is saved: the next start reads it back without a word.
    store->SetInt("Player_level", store->GetInt("Player_level") + 1);
    inForce.reset();
    store.reset();
    log.ClearCaptured();
    store = SqlitePreferences::Open(path, log, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("Player_level"), (c.keepsAll ? std::stoi(level) : 0) + 1);
    EXPECT_EQ(store->recovery(), SaveRecovery::None);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
  }
}

// A -wal damaged after the last checkpoint: the file holds every value up to that checkpoint (a battle's
// result), so at most what came after it is lost, never the player's whole progress; the damage is named,
// the player told, and the -wal kept as it was.
TEST_F(DamagedStoreTest, ADamagedWalLosesAtMostWhatCameAfterTheLastCheckpoint) {
  WritePlayer();
  std::string wal;
  {
    std::string error;
    auto store = SqlitePreferences::Open(path, log, &error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Player_level", 10);
    store->SetInt("Player_total_gold", 1970);
    store->Checkpoint();  // the result of the tenth battle
    store->SetInt("Player_total_gold", 2100);
    wal = ReadFile(path + "-wal");
    ASSERT_GT(wal.size(), 32u);
    const std::string file = ReadFile(path);
    store.reset();
    // The game was killed with that -wal; then eight bits of it flipped.
    WriteFile(path, file);
    for (size_t i = 0; i < 8; ++i) wal[32 + 24 + 97 * i] ^= static_cast<char>(1 << i);
    WriteFile(path + "-wal", wal);
  }
  log.ClearCaptured();
  std::string error;
  auto store = SqlitePreferences::Open(path, log, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetInt("Player_level"), 10);
  EXPECT_GE(store->GetInt("Player_total_gold"), 1970);
  ASSERT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
  EXPECT_THAT(Errors()[0], HasSubstr("has a damaged -wal file (a frame at byte 32 fails its checksum"));
  EXPECT_EQ(store->recovery(), SaveRecovery::Partly);
  bool kept = false;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) kept = ReadFile(e.path()) == wal;
  EXPECT_TRUE(kept) << "the damaged -wal is kept as it was";
}

// The bit-flipped store: every row that still reads with a clean key comes over, and nothing else is lost.
TEST_F(DamagedStoreTest, SalvageKeepsEveryCleanRowOfADamagedStoreWithoutABackup) {
  WritePlayer();
  fs::remove(path + ".bak");
  FlipBit(path, 1024 + 7, 3);
  FlipBit(path, Find(path, "Player_level") + 7, 7);
  std::string error;
  auto store = SqlitePreferences::Open(path, log, &error);
  ASSERT_TRUE(store) << error;
  int kept = 0;
  for (const auto& [key, value] : player) {
    if (key == "Player_level") {
      EXPECT_FALSE(store->HasKey(key));
    } else {
      EXPECT_EQ(Read(*store, key, value), value) << key;
      ++kept;
    }
  }
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("kept " + std::to_string(kept) + " values"));
  store.reset();
  store = SqlitePreferences::Open(path, log, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(Read(*store, "Player_Name", "s:"), player.at("Player_Name")) << "the salvage is on disk";
  EXPECT_EQ(Errors().size(), 1u) << "the new store reads back cleanly";
}

struct RefusingDisk {
  const char* name;
  std::function<std::shared_ptr<void>(const std::string& path)> make;
};

TEST_F(DamagedStoreTest, WritesTheDiskRefusesAreKeptReportedOnceAndWrittenWhenItWorksAgain) {
  const std::vector<RefusingDisk> cases = {
      {"read-only folder",
       [](const std::string& p) {
         return std::shared_ptr<void>(std::make_shared<ReadOnlyFolder>(fs::path(p).parent_path()));
       }},
      {"full disk", [](const std::string&) { return std::shared_ptr<void>(std::make_shared<FullDisk>()); }},
      {"locked by another program",
       [](const std::string& p) { return std::shared_ptr<void>(std::make_shared<LockedStore>(p)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
    WritePlayer();
    log.ClearCaptured();
    std::string error;
    std::unique_ptr<SqlitePreferences> store;
    {
      auto refusing = c.make(path);
      store = SqlitePreferences::Open(path, log, &error);
      ASSERT_TRUE(store) << error;
      EXPECT_FALSE(store->HasUnsavedValues()) << "nothing is lost before anything is written";
      for (int win = 1; win <= 5; ++win) {
        store->SetInt("Player_level", 200 + win);
        store->SetString("Player_Name", "after " + std::to_string(win));
      }
      EXPECT_TRUE(store->HasUnsavedValues());
      EXPECT_EQ(store->GetInt("Player_level"), 205) << "the run goes on with its values";
      EXPECT_FALSE(store->SaveNow());
      store->RetryUnsaved();
      EXPECT_EQ(Errors().size(), 1u) << "told once, however often it fails: "
                                     << ::testing::PrintToString(Errors());
    }
    EXPECT_TRUE(store->SaveNow());
    EXPECT_FALSE(store->HasUnsavedValues());
    store.reset();
    store = SqlitePreferences::Open(path, log, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("Player_level"), 205);
    EXPECT_EQ(store->GetString("Player_Name"), "after 5");
    EXPECT_EQ(store->GetInt("Player_total_gold"), std::stoi(player.at("Player_total_gold")));
  }
}

// A game closed while the disk still refuses writes them on the way out once it can, or names what it loses.
TEST_F(DamagedStoreTest, ClosingWithUnsavedValuesNamesTheKeysItCouldNotWrite) {
  WritePlayer();
  log.ClearCaptured();
  std::string error;
  {
    FullDisk full;
    auto store = SqlitePreferences::Open(path, log, &error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Player_level", 9);
  }
  ASSERT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());
  EXPECT_THAT(Errors()[1], HasSubstr("\"Player_level\""));
}

}  // namespace
}  // namespace duv
