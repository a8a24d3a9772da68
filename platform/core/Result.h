// The outcome of an operation whose failure the caller can handle: a value, or one line saying what went
// wrong. Exceptions stay for data that must stop a load, logged errors for faults inside callbacks
// (docs/architecture.md, "Errors").
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/core/Check.h"

namespace duv {

// The failure half of a Result: `return duv::Error{"cannot read " + path};`.
struct Error {
  std::string text;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // a value is a success
  Result(Error error) : error_(std::move(error.text)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only of a success (a checked build stops on a failure's).
  T& value() & {
    DUV_CHECK(ok(), "the value of a failed result: " + error_);
    return *value_;
  }
  const T& value() const& {
    DUV_CHECK(ok(), "the value of a failed result: " + error_);
    return *value_;
  }
  T&& value() && {
    DUV_CHECK(ok(), "the value of a failed result: " + error_);
    return std::move(*value_);
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // Why it failed; empty for a success.
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// An operation that gives nothing but success or a reason: `return duv::Ok();` or `return duv::Error{...};`.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : failed_(true), error_(std::move(error.text)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

inline Result<void> Ok() {
  return {};
}

}  // namespace duv
