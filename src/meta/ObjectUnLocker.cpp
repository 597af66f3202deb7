#include "meta/ObjectUnLocker.h"

#include <nlohmann/json.hpp>

#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace bellhop {

void ObjectUnLocker::DeclareFields(Fields<ObjectUnLocker>& fields) {
    fields.Base<Component>().Value("level", &ObjectUnLocker::level).Describe("overall level progress it needs");
}

void ObjectUnLocker::LevelChange(int levelIndex) { Owner()->SetActive(levelIndex >= level); }

// Start, not Awake: the scene's DataManager has set up the progress by now.
void ObjectUnLocker::Start() {
    progress_ = DataAsset(*this, &DataManager::GetLevelCurrency);
    if (progress_ == nullptr) return;
    // Listening goes on while hidden: the win that reaches the threshold shows it.
    progress_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &ObjectUnLocker::LevelChange));
    LevelChange(progress_->Value());
}

void ObjectUnLocker::OnDestroy() {
    if (progress_ == nullptr) return;
    progress_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &ObjectUnLocker::LevelChange));
    progress_ = nullptr;
}

}  // namespace bellhop
