#pragma once
// The list of authored fields for whoever authors data.
#include <string>

namespace bellhop {

// The field list for whoever authors data (Markdown): every registered component, every
// catalogued record and every record and kind they hold.
std::string WriteFieldList();

}  // namespace bellhop
