#pragma once
// TEMPORARY until the upgrade manager's rules land: the line questions the
// upgrade screen asks, read from today's data.
#include <string>

#include "platform/TimeSpan.h"

namespace bellhop {
class Component;
namespace upgradelines {
bool IsUnlock(const Component& asker, const std::string& key, int levelOffset);
bool IsAuto(const Component& asker, const std::string& key);
bool IsOrdered(const Component& asker, const std::string& key);
bool CanUpgrade(const Component& asker, const std::string& key);
TimeSpan Remaining(const Component& asker, const std::string& key);
}  // namespace upgradelines
}  // namespace bellhop
