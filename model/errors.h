#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace model {

/// Every error a handler can raise; its message is shown as it stands in the
/// application's error box.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The sentence of the conversion error around the typed text: what comes
/// before it and what comes after it.
inline constexpr std::string_view kConversionOpening = "'";
inline constexpr std::string_view kConversionClosing =
    "' n'est pas une valeur en virgule flottante correcte";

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
