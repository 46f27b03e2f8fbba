// A class name as its components: package components first, the simple name last,
// each Shift_JIS text. Printed with "." between the parts, written into class files with "/".
#pragma once

#include <string>
#include <vector>

using name_path = std::vector<std::string>;
