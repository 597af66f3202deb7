/*
 * Gathers what the info popup needs and hands it to IInfoPopup when the object is clicked. Start
 * hooks a Button on the same object, if there is one, to OnClicked, and other code can call
 * OnClicked directly. Each open measures the position again, so the popup follows an object that
 * has moved since OnEnable.
 */
#include "floor/stations/Clickable.h"

#include <nlohmann/json.hpp>

#include "interfaces/Screens.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {

void Clickable::SetInfoData(std::string id, std::string text, InfoPopupOutPosition position, Vec2 adjustment,
                            Vec2 size) {
    // The empty braces stand for itemPosition, which RefreshItemPosition fills on the next line.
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
    // Without an owner there is nothing to measure, and the last position stays.
    if (Owner() == nullptr) return;
    if (const RectTransform* rect = Owner()->GetComponent<RectTransform>()) {
        infoData.itemPosition = rect->CanvasRect().Center();
    } else {
        infoData.itemPosition = Owner()->WorldPosition();
    }
}

void Clickable::Start() {
    if (Button* button = Owner()->GetComponent<Button>()) {
        // The button keeps this callback in its list, so it holds a handle and does nothing once
        // the Clickable is gone.
        Handle<Clickable> self(this);
        button->onClick.push_back([self] {
            if (Clickable* live = self.Get()) live->OnClicked();
        });
    }
}

void Clickable::OnEnable() { RefreshItemPosition(); }

void InfoData::DeclareFields(Fields<InfoData>& fields) {
    fields.Value("id", &InfoData::id)
        .Value("textString", &InfoData::textString)
        .Value("infopopOutPosition", &InfoData::infoPopupOutPosition)
        .Value("positionAdjustment", &InfoData::positionAdjustment)
        .Value("sizeDelta", &InfoData::sizeDelta);
}

void Clickable::DeclareFields(Fields<Clickable>& fields) {
    fields.Base<Component>().Value("infoData", &Clickable::infoData);
}

}  // namespace bellhop
