#include "scope/oscillo_state.h"

namespace scope {

OscilloState Scope;

}  // namespace scope
