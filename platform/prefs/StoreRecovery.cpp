#include "platform/prefs/StoreRecovery.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "platform/prefs/StoreBackup.h"
#include "platform/prefs/StoreCheck.h"
#include "platform/prefs/StoreFile.h"

namespace duv {

std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}

namespace {

namespace fs = std::filesystem;
using Verdict = StoreInspection::Verdict;

// What a salvage kept and lost, by key, to end the line that tells of the move; nothing when the file
// gave no rows at all (garbage, another program's database).
std::string SalvageNote(const StoreRows& rows, const char* keptWhat) {
  if (rows.kept.empty() && rows.dropped.empty()) return "";
  std::vector<std::string> kept;
  for (const auto& [key, value] : rows.kept) kept.push_back("\"" + key + "\"");
  std::string note =
      "; kept " + std::to_string(kept.size()) + keptWhat + (kept.empty() ? "" : ": ") + JoinKeys(kept);
  std::string lost = JoinKeys(rows.dropped);
  if (!rows.complete)
    lost += (lost.empty() ? "" : ", ") + std::string("the rows after those (") + rows.failure + ")";
  if (!lost.empty()) note += "; lost " + lost;
  return note;
}

StoreStart Refuse(std::string error) {
  StoreStart start;
  start.error = std::move(error);
  return start;
}

// A store file with nothing in it: missing, or zero bytes with no -wal to fill it.
bool IsEmptyStore(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  const auto size = fs::file_size(path, ec);
  if (ec || size > 0) return false;
  const auto walSize = fs::file_size(path + "-wal", ec);
  return ec || walSize == 0;
}

// A backup that is there but not usable goes aside too, so that the next good copy does not silently take
// the place of what may still be read by hand. "" when nothing was moved.
std::string SetAsideBadBackup(const std::string& backupPath, const BackupContents& backup, long long now) {
  std::error_code ec;
  if (backup.reason.empty() || !fs::is_regular_file(backupPath, ec)) return "";
  const std::string aside = backupPath + ".unreadable-" + std::to_string(now);
  fs::rename(backupPath, aside, ec);
  return ec ? "" : aside;
}

// A copy of the -wal as it lies, as "<path>.damaged-<unixTime>[-n]-wal"; "" when none could be made.
std::string CopyDamagedWal(const std::string& path, long long now) {
  std::error_code ec;
  std::string copy = path + ".damaged-" + std::to_string(now) + "-wal";
  for (int n = 1; fs::exists(copy, ec); ++n)
    copy = path + ".damaged-" + std::to_string(now) + "-" + std::to_string(n) + "-wal";
  return fs::copy_file(path + "-wal", copy, ec) && !ec ? copy : "";
}

}  // namespace

StoreStart PrepareStoreFile(const std::string& path, long long now, Log& log) {
  StoreStart start;
  start.ok = true;
  const std::string backupPath = path + ".bak";
  StoreInspection inspection = InspectStore(path);
  switch (inspection.verdict) {
    case Verdict::Unusable:
      return Refuse("cannot read the preference store " + path + ": " + inspection.reason);

    case Verdict::ForeignWal: {
      std::string moveError;
      const std::string aside = MoveWalAside(path, now, &moveError);
      if (aside.empty()) {
        return Refuse("the preference store " + path + " has a -wal file that does not belong to it (" +
                      inspection.reason + ") and it cannot be moved aside: " + moveError);
      }
      log.Error("The preference store " + path + " has a -wal file that does not belong to it (" +
                inspection.reason + "); moved it to " + aside + " and kept the store as it was");
      return start;
    }

    case Verdict::Good: {
      if (!inspection.walDamage.empty()) {
        // What reads before the damage is the player's and stays; the -wal is kept as it was for a look.
        const std::string copy = CopyDamagedWal(path, now);
        log.Error("The preference store " + path + " has a damaged -wal file (" + inspection.walDamage +
                  "); kept the store with what comes before the damage" +
                  (copy.empty() ? "" : " and copied the -wal to " + copy));
        start.recovery = SaveRecovery::Partly;
        return start;
      }
      // Never a first start while a good copy of the player's values is there.
      if (!IsEmptyStore(path)) return start;
      const BackupContents backup = ReadBackup(backupPath);
      if (!backup.usable) {
        // Nothing to go back to: a first start as far as anyone can tell, but an empty file is named.
        std::error_code ec;
        if (fs::exists(path, ec))
          log.Warning("The preference store " + path + " is empty (0 bytes) and has no usable backup" +
                      (backup.reason.empty() ? "" : " (" + backup.reason + ")") +
                      "; starting as a new player");
        return start;
      }
      const bool missing = !fs::exists(path);
      std::string why;
      if (!missing) {
        const std::string aside = MoveStoreAside(path, now, &why);
        if (aside.empty()) return Refuse("the preference store " + path + " is empty and " + why);
      }
      if (!RestoreBackup(backupPath, path, &why))
        return Refuse("the preference store " + path + " is " + (missing ? "missing" : "empty") +
                      " and its backup cannot be put in its place: " + why);
      log.Error("The preference store " + path + " was " + (missing ? "missing" : "empty (0 bytes)") +
                "; restored it from its backup " + backupPath + " (" +
                std::to_string(backup.rows.kept.size()) + " values)");
      start.recovery = SaveRecovery::FromBackup;
      return start;
    }

    case Verdict::Damaged: {
      std::string why;
      const std::string aside = MoveStoreAside(path, now, &why);
      if (aside.empty()) {
        return Refuse("the preference store " + path + " cannot be read (" + inspection.reason +
                      ") and cannot be moved aside: " + why);
      }
      const std::string head = "The preference store " + path + " cannot be read (" + inspection.reason +
                               "); moved it to " + aside;
      const BackupContents backup = ReadBackup(backupPath);
      if (backup.usable && RestoreBackup(backupPath, path, &why)) {
        // The backup is the player's store as of the last checkpoint; the damaged file adds only keys the
        // backup does not have (a value of one it has may be the damage itself).
        std::set<std::string, std::less<>> inBackup;
        for (const auto& [key, value] : backup.rows.kept) inBackup.insert(key);
        StoreRows extra;
        extra.complete = true;
        for (auto& row : inspection.rows.kept)
          if (!inBackup.count(row.first)) extra.kept.push_back(row);
        start.salvaged = extra.kept;
        log.Error(head + " and restored its backup " + backupPath + " (" +
                  std::to_string(backup.rows.kept.size()) + " values)" +
                  (extra.kept.empty() ? "" : SalvageNote(extra, " values the backup lacks")));
        start.recovery = SaveRecovery::FromBackup;
        return start;
      }
      std::string backupNote;
      if (!backup.reason.empty() || !why.empty()) {
        const std::string badBackup = SetAsideBadBackup(backupPath, backup, now);
        backupNote = "; its backup " + backupPath + " cannot be used either (" +
                     (backup.reason.empty() ? why : backup.reason) + ")" +
                     (badBackup.empty() ? "" : " and was moved to " + badBackup);
      }
      log.Error(head + " and started a new store" + backupNote + SalvageNote(inspection.rows, " values"));
      start.salvaged = std::move(inspection.rows.kept);
      start.recovery = start.salvaged.empty() ? SaveRecovery::Afresh : SaveRecovery::Partly;
      return start;
    }
  }
  return start;
}

}  // namespace duv
