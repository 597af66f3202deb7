#pragma once
// The outside pages the screens open: the support mail (the settings'
// mailbox with the subject escaped), the game's store page.
#include <string>

namespace bellhop {

class World;
struct ServiceSettings;

// "mailto:<mailbox>?subject=<escaped subject>"; empty without a mailbox.
std::string SupportMailUrl(const ServiceSettings& settings);
bool OpenSupportMail(World& world);
bool OpenStorePage(World& world);

}  // namespace bellhop
