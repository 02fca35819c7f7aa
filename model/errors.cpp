/*
 * Supplies the French messages of the model's errors, which the constructors pass to the base
 * class for what() to return.
 */
#include "model/errors.h"

namespace model {

namespace {

const char* FloatMessage(FloatError::Kind kind) {
  switch (kind) {
    case FloatError::Kind::Overflow:
      return "Débordement en virgule flottante";
    case FloatError::Kind::ZeroDivide:
      return "Division par zéro en virgule flottante";
    case FloatError::Kind::Invalid:
      break;
  }
  return "Opération en virgule flottante incorrecte";
}

}  // namespace

ConversionError::ConversionError(const std::string& text)
    : Error(std::string(kConversionOpening) + text + std::string(kConversionClosing)) {}

// The kind is stored beside the message so that a handler can tell the conditions apart without
// comparing text.
FloatError::FloatError(Kind kind) : Error(FloatMessage(kind)), kind_(kind) {}

}  // namespace model
