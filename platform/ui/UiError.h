// Errors the UI kit raises for bad data: a package that cannot be read, an item or child that is not there.
#pragma once

#include <stdexcept>
#include <string>

namespace duv {

// An item, child or package that code asked for and that does not exist.
class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A package file that is missing, malformed, or refers to something it lacks. The message names the file
// and, where there is one, the item: "UI/DuvUve.json: item 'SelectUI': child 'list_shop': …".
class UiPackageError : public UiError {
 public:
  UiPackageError(std::string file, std::string item, const std::string& message)
      : UiError(file + ": " + (item.empty() ? std::string() : "item '" + item + "': ") + message),
        file_(std::move(file)),
        item_(std::move(item)) {}
  const std::string& file() const { return file_; }
  const std::string& item() const { return item_; }

 private:
  std::string file_;
  std::string item_;
};

}  // namespace duv
