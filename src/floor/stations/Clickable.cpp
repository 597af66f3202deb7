#include "floor/stations/Clickable.h"

#include <nlohmann/json.hpp>

#include "floor/stations/FloorFields.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/Interfaces.h"

namespace bellhop {

void Clickable::SetInfoData(std::string id, std::string text, InfoPopupOutPosition position, Vec2 adjustment,
                            Vec2 size) {
    infoData = InfoData{std::move(id), std::move(text), position, {}, adjustment, size};
    RefreshItemPosition();
}

void Clickable::OnClicked() { OnClicked(nullptr); }

void Clickable::OnClicked(std::function<void()> onHide) {
    RefreshItemPosition();
    if (IInfoPopup* popup = Require<IInfoPopup>()) popup->ShowInfo(infoData, std::move(onHide));
}

void Clickable::UpdateInfo(const std::string& text) {
    if (IInfoPopup* popup = Require<IInfoPopup>()) popup->UpdateInfo(text);
}

void Clickable::RefreshItemPosition() {
    if (Owner() == nullptr) return;
    if (const RectTransform* rect = Owner()->GetComponent<RectTransform>()) {
        infoData.itemPosition = rect->CanvasRect().Center();
    } else {
        infoData.itemPosition = Owner()->WorldPosition();
    }
}

void Clickable::Start() {
    if (Button* button = Owner()->GetComponent<Button>()) {
        Handle<Clickable> self(this);
        button->onClick.push_back([self] {
            if (Clickable* live = self.Get()) live->OnClicked();
        });
    }
}

void Clickable::OnEnable() { RefreshItemPosition(); }

void Clickable::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    auto it = json.find("infoData");
    if (it == json.end() || !it->is_object()) return;
    fields::Read(*it, "id", infoData.id, *this);
    fields::Read(*it, "textString", infoData.textString, *this);
    floorfields::ReadEnum(*it, "infopopOutPosition", infoData.infoPopupOutPosition, *this);
    fields::Read(*it, "positionAdjustment", infoData.positionAdjustment, *this);
    fields::Read(*it, "sizeDelta", infoData.sizeDelta, *this);
}

}  // namespace bellhop
