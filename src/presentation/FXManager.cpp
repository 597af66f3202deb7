/*
 * Shows the game's short visual effects at guests and other objects. Awake loads the effect
 * templates and makes a pool for each, and the Show methods then take an instance, place it and
 * set it going. Messages return to the pool through their own timer, started by PlayAnimation,
 * while the lollipop burst is returned by a timer here. Thought bubbles are instead made once and
 * kept under their parent, and the confetti and the magic wand are single objects that are moved
 * and switched on. An effect whose template or object is not there is skipped without an error to
 * the caller.
 */
#include "presentation/FXManager.h"

#include <nlohmann/json.hpp>

#include "core/ObjectPool.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "presentation/CustomerFeedbackMessage.h"
#include "presentation/Smile.h"
#include "presentation/SmileAnim.h"
#include "presentation/ThoughtBubble.h"
#include "presentation/Timer.h"

namespace bellhop {
namespace {

void PlayParticles(GameObject* root) {
    if (root == nullptr) return;
    for (ParticleSystem* burst : root->GetComponentsInChildren<ParticleSystem>()) burst->Play();
}

}  // namespace

// Gives 12 as "+12". ShowDoubleCoinMessage passes the same "+" as its count-up prefix, so the text
// keeps its form when the counting begins.
std::string FXManager::CoinText(int amount) { return "+" + std::to_string(amount); }

void FXManager::Awake() {
    Manager::Awake();
    // An unregistered manager loads no templates and creates no pools.
    if (!IsRegistered()) return;
    greenTemplate_ = Pooled(greenCircleIndicator);
    thankYouTemplate_ = Pooled(thankyouPopup);
    coinTemplate_ = Pooled(coinPopup);
    likeTemplate_ = Pooled(likePopup);
    smileTemplate_ = Pooled(smilePopup);
    lollipopTemplate_ = Pooled(lollipopParticles);
}

void FXManager::OnDestroy() { Manager::OnDestroy(); }

// An empty path quietly leaves the effect out, while a path that cannot be loaded is logged as
// well. Both give a null template, which the spawning methods check for.
FXManager::TemplatePtr FXManager::Pooled(const std::string& path) {
    if (path.empty()) return nullptr;
    TemplatePtr source = GetWorld().GetResources().LoadTemplate(path);
    if (!source) {
        Log::Warning("FXManager: no effect template ", path);
        return nullptr;
    }
    // The pool is created for the same template pointer that is returned, and the later Spawn
    // calls pass that pointer again.
    ObjectPool::In(GetWorld()).CreatePool(source, poolSize);
    return source;
}

GameObject* FXManager::SpawnMessage(const TemplatePtr& source, Vec2 worldPosition) {
    if (!source) return nullptr;
    return ObjectPool::In(GetWorld()).Spawn(source, worldPosition);
}

// The guest's Timer serves as its bubble here: like and smile messages take their position from
// it. Null for a null guest or one without a Timer, and callers then fall back to an offset from
// the guest.
Timer* FXManager::BubbleOf(GameObject* guest) {
    return guest != nullptr ? guest->GetComponentInChildren<Timer>(true) : nullptr;
}

void FXManager::ShowGreenIndicator(GameObject* parent, Vec2 localPosition) {
    if (!greenTemplate_ || parent == nullptr) return;
    ObjectPool::In(GetWorld()).Spawn(greenTemplate_, parent, localPosition);
}

void FXManager::ShowCoinMessage(GameObject* target, int amount) {
    if (target == nullptr) return;
    GameObject* object = SpawnMessage(coinTemplate_, target->WorldPosition() + coinOffset);
    auto* message = object ? object->GetComponent<CustomerFeedbackMessage>() : nullptr;
    if (message == nullptr) return;
    // Set each time because normal and doubled coin messages share one pool: an instance last used
    // for a doubled amount may still have doubleCoinColor.
    if (TextRenderer* label = message->messageText.Get()) label->color = coinColor;
    message->SetMessageText(CoinText(amount));
    message->PlayAnimation();
}

void FXManager::ShowDoubleCoinMessage(GameObject* target, int amount, int doubledAmount) {
    if (target == nullptr) return;
    GameObject* object = SpawnMessage(coinTemplate_, target->WorldPosition() + doubleCoinOffset);
    auto* message = object ? object->GetComponent<CustomerFeedbackMessage>() : nullptr;
    if (message == nullptr) return;
    if (TextRenderer* label = message->messageText.Get()) label->color = doubleCoinColor;
    message->SetMessageText(CoinText(amount));
    message->PlayAnimation();
    // The message opens with the plain amount and then counts up. For 12 doubled to 24 it shows
    // "+12" through the count's delay, then climbs to "+24". PlayAnimation is still needed, since
    // it starts the timer that ends both the count and the message.
    message->PlayAmountAnimation(amount, doubledAmount, "+", "");
}

void FXManager::ShowThankYouMessage(GameObject* target) {
    if (target == nullptr) return;
    GameObject* object = SpawnMessage(thankYouTemplate_, target->WorldPosition() + thankYouOffset);
    if (auto* message = object ? object->GetComponent<CustomerFeedbackMessage>() : nullptr) message->PlayAnimation();
}

void FXManager::ShowLikeMessage(GameObject* guest) {
    if (guest == nullptr) return;
    const Timer* bubble = BubbleOf(guest);
    // The bubble's position is used as it is; likeOffset applies only to a guest without a bubble.
    const Vec2 at = bubble != nullptr ? bubble->Owner()->WorldPosition() : guest->WorldPosition() + likeOffset;
    GameObject* object = SpawnMessage(likeTemplate_, at);
    if (auto* message = object ? object->GetComponent<CustomerFeedbackMessage>() : nullptr) message->PlayAnimation();
}

void FXManager::ShowSmileMessage(GameObject* guest) {
    if (guest == nullptr) return;
    Timer* bubble = BubbleOf(guest);
    Vec2 at = guest->WorldPosition() + likeOffset;
    if (bubble != nullptr) {
        // The bubble's own smile is hidden first, so that the spawned one seems to leave from its
        // place instead of appearing as a second smile. The position comes from the smile icon,
        // else from the bubble, else from the guest plus likeOffset.
        bubble->HideSmile();
        const Smile* icon = bubble->smileImage.Get();
        at = icon != nullptr ? icon->Owner()->WorldPosition() : bubble->Owner()->WorldPosition();
    }
    GameObject* object = SpawnMessage(smileTemplate_, at);
    if (object == nullptr) return;
    // Two parts share this object: the message's timer returns it to the pool, while SmileAnim, on
    // it or below it, does the flight.
    if (auto* message = object->GetComponent<CustomerFeedbackMessage>()) message->PlayAnimation();
    if (auto* flight = object->GetComponentInChildren<SmileAnim>()) flight->PerformAnimation();
}

void FXManager::ShowImaginePopUp(const std::string& key, GameObject* parent) {
    if (parent == nullptr) return;
    // A bubble already under the parent is used again, whether it was authored there or made by an
    // earlier call, so repeated calls do not pile up bubbles.
    ThoughtBubble* bubble = parent->GetComponentInChildren<ThoughtBubble>(true);
    if (bubble == nullptr && !imaginePopUp.empty()) {
        // Made once per parent and kept: the bubble hides itself, it is not pooled.
        if (GameObject* made = GetWorld().Instantiate(imaginePopUp, parent)) {
            made->transform.localPosition = imagineOffset;
            bubble = made->GetComponentInChildren<ThoughtBubble>(true);
        }
    }
    if (bubble != nullptr) bubble->Show(key);
}

void FXManager::PlayLollipopAnimation(GameObject* guest) {
    if (guest == nullptr || !lollipopTemplate_) return;
    GameObject* burst = ObjectPool::In(GetWorld()).Spawn(lollipopTemplate_, guest->WorldPosition() + lollipopOffset);
    if (burst == nullptr) return;
    PlayParticles(burst);
    // This burst is recycled from here and not by a message component. The handle is looked up
    // again when the time comes because the object may have been destroyed during the wait, for
    // example along with its scene.
    After(LollipopSeconds, RoutineClock::Game, [object = Handle<GameObject>(burst)] {
        if (GameObject* alive = object.Get()) ObjectPool::Recycle(alive);
    });
}

void FXManager::GenerateLollipopConfetti() {
    GameObject* confetti = LollipopConfetti.Get();
    if (confetti == nullptr) return;
    // Rains from just above the visible floor, wherever the camera is.
    if (const Camera* camera = Camera::Main()) {
        // View() gives half the visible height, so this is the middle of the view's top edge: a
        // camera at y = 3 with a half-height of 5 puts the confetti at y = 8.
        confetti->SetWorldPosition(camera->Owner()->WorldPosition() + Vec2{0.0f, camera->View().orthographicSize});
    }
    confetti->SetActive(true);
    PlayParticles(confetti);
}

void FXManager::PlayMagicWandAnimation() {
    GameObject* wand = magicWand.Get();
    if (wand == nullptr) return;
    // The earlier timer has to go before the sweep restarts. Left running, it would hide the new
    // sweep early: a second call 1 s into the first would lose its last second.
    StopRoutine(wandSequence_);
    if (const Camera* camera = Camera::Main()) {
        wand->SetWorldPosition(camera->Owner()->WorldPosition() + magicWandOffset);
    }
    // Switched off first so a second wand restarts the sweep instead of joining it half way.
    wand->SetActive(false);
    wand->SetActive(true);
    wandSequence_ = After(MagicWandSeconds, RoutineClock::Game, [this] {
        wandSequence_ = {};
        if (GameObject* shown = magicWand.Get()) shown->SetActive(false);
    });
}

void FXManager::StopMagicWandAnimation() {
    // The pending timer is cancelled too, so it cannot switch off a wand that is shown again
    // later.
    StopRoutine(wandSequence_);
    if (GameObject* wand = magicWand.Get()) wand->SetActive(false);
}

bool FXManager::IsMagicWandShowing() const {
    const GameObject* wand = magicWand.Get();
    // Asks the object itself and not wandSequence_, so a wand switched on or off by other code is
    // reported as it stands.
    return wand != nullptr && wand->ActiveSelf();
}

std::string FXManager::GetTargetAnimationObject(LevelType levelType) const {
    switch (levelType) {
        case LevelType::Smile:
            return smileAnimationObject;
        case LevelType::Like:
            return likeAnimationObject;
        case LevelType::Room:
            return keyAnimationObject;
        case LevelType::RoomType:
            return roomTypeAnimationObject;
        case LevelType::Coin:
            // Coin leaves the switch for the shared return below, which also answers for a value
            // outside the enumerators. With no default label, compilers can warn when a new
            // LevelType is not handled.
            break;
    }
    return coinAnimationObject;
}

std::string FXManager::GetConstraintAnimationObject(ConstraintIcon constraintType) const {
    switch (constraintType) {
        case ConstraintIcon::NoRoom:
            return noRoomAnimationObject;
        case ConstraintIcon::NoOrder:
            return noOrderAnimationObject;
        case ConstraintIcon::NoTrash:
            // NoTrash is the fallback here, in the same way as Coin above.
            break;
    }
    return noTrashAnimationObject;
}

void FXManager::DeclareFields(Fields<FXManager>& fields) {
    // The strings are the keys that authored data uses, so renaming a member must leave its key
    // alone. They need not match: the confetti's key has one "t" where its member has two.
    // Templates are given as path strings through Value, while the confetti and the wand are
    // references to objects.
    fields.Base<Component>()
        .Value("greenCircleIndicator", &FXManager::greenCircleIndicator)
        .Value("imaginePopUp", &FXManager::imaginePopUp)
        .Value("thankyouPopup", &FXManager::thankyouPopup)
        .Value("coinPopup", &FXManager::coinPopup)
        .Value("likePopup", &FXManager::likePopup)
        .Value("smilePopup", &FXManager::smilePopup)
        .Value("lollipopParticles", &FXManager::lollipopParticles)
        .Ref("LollipopConfeti", &FXManager::LollipopConfetti)
        .Ref("magicWand", &FXManager::magicWand)
        .Value("coinAnimationObject", &FXManager::coinAnimationObject)
        .Value("likeAnimationObject", &FXManager::likeAnimationObject)
        .Value("smileAnimationObject", &FXManager::smileAnimationObject)
        .Value("keyAnimationObject", &FXManager::keyAnimationObject)
        .Value("roomTypeAnimationObject", &FXManager::roomTypeAnimationObject)
        .Value("noTrashAnimationObject", &FXManager::noTrashAnimationObject)
        .Value("noOrderAnimationObject", &FXManager::noOrderAnimationObject)
        .Value("noRoomAnimationObject", &FXManager::noRoomAnimationObject)
        .Value("thankYouOffset", &FXManager::thankYouOffset)
        .Value("coinOffset", &FXManager::coinOffset)
        .Value("doubleCoinOffset", &FXManager::doubleCoinOffset)
        .Value("likeOffset", &FXManager::likeOffset)
        .Value("lollipopOffset", &FXManager::lollipopOffset)
        .Value("imagineOffset", &FXManager::imagineOffset)
        .Value("magicWandOffset", &FXManager::magicWandOffset)
        .Value("coinColor", &FXManager::coinColor)
        .Value("doubleCoinColor", &FXManager::doubleCoinColor)
        .Value("poolSize", &FXManager::poolSize);
}

}  // namespace bellhop
