#include "toolkit/verifier/inference.hpp"

namespace Verifier {

bool coarse_handler_mode = false;
bool verifier_verbose = false;

}  // namespace Verifier
