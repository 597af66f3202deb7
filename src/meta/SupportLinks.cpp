/*
 * Builds the support mail link from the world's service settings and hands it, or the store page,
 * to OpenUrl.
 */
#include "meta/SupportLinks.h"

#include "platform/Log.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {

std::string SupportMailUrl(const ServiceSettings& settings) {
    if (settings.supportMail.empty()) return {};
    return "mailto:" + settings.supportMail + "?subject=" + EscapeUrl(settings.supportSubject);
}

bool OpenSupportMail(World& world) {
    const std::string url = SupportMailUrl(ServiceSettingsOf(world));
    // An empty link means no mailbox is set; otherwise the result is whatever OpenUrl returns.
    if (url.empty()) {
        Log::Warning("No support mailbox in the settings");
        return false;
    }
    return OpenUrl(url);
}

bool OpenStorePage(World& world) { return OpenUrl(ServiceSettingsOf(world).storePageURL); }

}  // namespace bellhop
