/*
 * Runs the life of one pooled message: its start effects, its text and icon layout, and its return
 * to the pool. PlayAnimation starts the effects and the timer that recycles the object, while
 * PlayAmountAnimation adds a coroutine that rewrites the number as that timer runs. Each new text
 * goes through SetMessageText, which also lays out text and icon again. The count never prolongs
 * the message: the timer alone decides when it ends.
 */
#include "presentation/CustomerFeedbackMessage.h"

#include <algorithm>
#include <cmath>

#include "core/ObjectPool.h"
#include "platform/DrawList.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "presentation/PartLookup.h"

namespace bellhop {

void CustomerFeedbackMessage::PlayAnimation() {
    for (const Handle<Animator>& each : animator) {
        if (Animator* playing = each.Get()) playing->Play(inAnimationStateName);
    }
    for (const Handle<ParticleSystem>& each : startParticleSystem) {
        if (ParticleSystem* burst = each.Get()) burst->Play();
    }
    // Played again before its time is up, the message starts its wait afresh; the earlier timer
    // would recycle it too soon.
    StopRoutine(life_);
    life_ = After(animationDuration, RoutineClock::Game, [this] {
        life_ = {};
        // A count still running must not write its text into a message that has gone back to the
        // pool.
        StopRoutine(counting_);
        // Last step: going back to the pool switches this object off.
        ObjectPool::Recycle(Owner());
    });
}

void CustomerFeedbackMessage::PlayAmountAnimation(int start, int target, std::string prefix, std::string postfix) {
    StopRoutine(counting_);
    counting_ = StartRoutine(CountUp(start, target, std::move(prefix), std::move(postfix)));
}

bool CustomerFeedbackMessage::IsCounting() const {
    return Owner() != nullptr && GetWorld().Routines().IsRunning(counting_);
}

// The strings are taken by value so that they live in the coroutine's frame, where `count` refers
// to them during the tween. With the default 2 s the count runs from 1.05 s to 1.65 s; an
// animationDuration below 1.5 s would end the message before the count does.
Routine CustomerFeedbackMessage::CountUp(int start, int target, std::string prefix, std::string postfix) {
    co_await Seconds(CountDelay);
    auto count = [this, start, target, &prefix, &postfix](float t) {
        // The cast drops the fraction: counting from 12 to 24, t = 0.3 gives 15.6 and shows 15.
        const int shown = static_cast<int>(static_cast<float>(start) + static_cast<float>(target - start) * t);
        SetMessageText(prefix + std::to_string(shown) + postfix);
    };
    co_await Tween(animationDuration * CountShare, RoutineClock::Game, count);
    counting_ = {};
}

void CustomerFeedbackMessage::SetMessageText(const std::string& text) {
    text_ = text;
    if (TextRenderer* label = messageText.Get()) label->text = text;
    PlaceIcon();
}

void CustomerFeedbackMessage::PlaceIcon() {
    TextRenderer* label = messageText.Get();
    GameObject* picture = icon.Get();
    // Without an icon the text keeps its authored place.
    if (label == nullptr || picture == nullptr || label->Owner() == nullptr) return;
    // The text is drawn centred on its object; the pair is centred together.
    float textWidth = label->fontSize * 0.55f * static_cast<float>(text_.size());
    if (RenderDevice* device = GetWorld().Device()) {
        const Vec2 measured = device->MeasureText(text_, label->font, label->fontSize);
        if (measured.x > 0.0f) textWidth = measured.x;
    }
    float iconWidth = 0.0f;
    if (auto* sprite = picture->GetComponent<SpriteRenderer>()) {
        iconWidth = sprite->DrawnSize().x * std::fabs(picture->transform.localScale.x);
    }
    // With text 30 wide, a gap of 4 and an icon 10 wide, the total is 44: the text's centre goes
    // to -7 and the icon's to 17, so the pair spans -22 to 22.
    const float total = textWidth + iconGap + iconWidth;
    label->Owner()->transform.localPosition.x = -total * 0.5f + textWidth * 0.5f;
    picture->transform.localPosition.x = total * 0.5f - iconWidth * 0.5f;
}

void CustomerFeedbackMessage::DeclareFields(Fields<CustomerFeedbackMessage>& fields) {
    fields.Base<Component>()
        .Value("animationDuration", &CustomerFeedbackMessage::animationDuration)
        .Ref("messageText", &CustomerFeedbackMessage::messageText)
        .Ref("icon", &CustomerFeedbackMessage::icon)
        .Value("iconGap", &CustomerFeedbackMessage::iconGap)
        .Ref("animator", &CustomerFeedbackMessage::animator)
        .Ref("startParticleSystem", &CustomerFeedbackMessage::startParticleSystem)
        .Value("inAnimationStateName", &CustomerFeedbackMessage::inAnimationStateName);
}

void CustomerFeedbackMessage::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { FindDefaultParts(); }

// Runs after the fields load and again in Awake. It fills only what is still empty, so authored
// references stand and the second run adds no duplicates to the lists.
void CustomerFeedbackMessage::FindDefaultParts() {
    const GameObject* root = Owner();
    if (root == nullptr) return;
    if (!messageText) messageText.Reset(root->GetComponentInChildren<TextRenderer>(true));
    if (!icon) icon.Reset(FindPart(root, "Icon"));
    if (animator.empty()) {
        for (Animator* each : root->GetComponentsInChildren<Animator>(true)) animator.emplace_back(each);
    }
    if (startParticleSystem.empty()) {
        for (ParticleSystem* each : root->GetComponentsInChildren<ParticleSystem>(true)) {
            startParticleSystem.emplace_back(each);
        }
    }
}

}  // namespace bellhop
