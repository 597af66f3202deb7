#pragma once
// An on/off control: a click flips it; its "graphic" object shows while on.
#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/ui/Selectable.h"

namespace bellhop {

class GameObject;

class Toggle : public Selectable {
public:
    bool isOn = false;
    std::vector<std::function<void(bool)>> onValueChanged;

    void SetIsOn(bool on, bool notify = true);
    void SetGraphic(GameObject* graphic);

    void OnPointerClick(const PointerEventData& data) override;
    static void DeclareFields(Fields<Toggle>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Start() override;

private:
    void ShowState();
    Handle<GameObject> graphic_;
};

}  // namespace bellhop
