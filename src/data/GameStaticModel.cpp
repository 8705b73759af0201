/*
 * Compiles the static container once, for the framework's own records.
 */
#include "data/GameStaticModel.h"

namespace corebase {

template class GameStaticModel<>;

}  // namespace corebase
