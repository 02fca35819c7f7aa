#pragma once

#include <stdexcept>
#include <string>

namespace model {

/// Every error a handler can raise; its message is shown as it stands in the
/// application's error box.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A typed text that is not a number.
class ConversionError : public Error {
 public:
  explicit ConversionError(const std::string& text);
};

/// A floating-point condition that stops the computation in progress.
class FloatError : public Error {
 public:
  enum class Kind { Overflow, ZeroDivide, Invalid };
  explicit FloatError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace model
