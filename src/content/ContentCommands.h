#pragma once
// The designers' checks and fixes for the authored files, shared by the
// bellhop_content tool and its tests. The caller registers the component types first.
//
//   [--data DIR] check [HOTEL...]              every scene and template (unknown members, unresolved
//                                              references, unknown component types), the booster
//                                              offers, and the hotels (all, or those named): their
//                                              members, room types, level times, references
//   [--data DIR] set-upgrade-shop-levels HOTEL  rebuilds upgradeShopShowLevels in the hotel file
//   fields                                     the list of every authored field (Markdown)
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace bellhop {

// Exit codes of the tool.
enum class ContentCommandResult { Ok = 0, ProblemsFound = 1, MissingFile = 2, Usage = 64 };

// `args` excludes the program name. Findings go to the log; a summary line to `out`.
ContentCommandResult RunContentCommand(const std::vector<std::string>& args, const std::filesystem::path& defaultData,
                                       std::ostream& out);

}  // namespace bellhop
