// A test fails when the code under test logged an error it did not declare: an error line is a fault
// found, even when the test's own checks pass. A test that provokes an error on purpose declares it first.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace duv::test {

class LoggedErrorCheck {
 public:
  // An error line containing `text` is expected: it must be logged, and does not fail the test.
  void Expect(std::string text) { expected_.push_back({std::move(text), false}); }

  // Adds a failure for each error line of `log` that no declared text matches, and for each declared text
  // that no error line matched. Call once, at the end of the test, while the log still exists.
  void Verify(const Log& log) {
    for (const std::string& line : log.errors()) {
      bool declared = false;
      for (auto& e : expected_)
        if (line.find(e.text) != std::string::npos) declared = e.seen = true;
      if (!declared) ADD_FAILURE() << "the code under test logged an unexpected error: " << line;
    }
    for (const auto& e : expected_)
      if (!e.seen) ADD_FAILURE() << "expected an error containing \"" << e.text << "\", but none was logged";
    expected_.clear();
  }

 private:
  struct Expected {
    std::string text;
    bool seen;
  };
  std::vector<Expected> expected_;
};

}  // namespace duv::test
