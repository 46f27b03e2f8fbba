// The module Java: the symbolic class model, its bytecode, printers and analysis types.
#pragma once

#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/java/values.hpp"
