#include "meta/SupportLinks.h"

#include "platform/Log.h"
#include "platform/remote/OpenUrl.h"
#include "platform/remote/RemoteSettings.h"

namespace bellhop {

std::string SupportMailUrl(const RemoteSettings& settings) {
    if (settings.supportMail.empty()) return {};
    return "mailto:" + settings.supportMail + "?subject=" + EscapeUrl(settings.supportSubject);
}

bool OpenSupportMail(World& world) {
    const std::string url = SupportMailUrl(RemoteSettingsOf(world));
    if (url.empty()) {
        Log::Warning("No support mailbox in the settings");
        return false;
    }
    return OpenUrl(url);
}

bool OpenStorePage(World& world) { return OpenUrl(RemoteSettingsOf(world).storePageURL); }

}  // namespace bellhop
