#pragma once
// A short message that floats up over a guest ("+12" coins, a like, a smile,
// a thank-you). It comes from the object pool and goes back there by itself
// once its animation has played.
//
// Authored fields (component "CustomerFeedbackMessage"):
//   animationDuration: seconds before it returns to the pool
//   messageText: path to the TextRenderer of the number or words
//   icon: path to a picture kept just right of the text (optional)
//   iconGap: space between the text and the icon (world units)
//   animator: list of paths to Animators that play inAnimationStateName
//   startParticleSystem: list of paths to ParticleSystems played at the start
//   inAnimationStateName: the animators' state (default "In")
// Unauthored references fall back to the first TextRenderer below, the part
// named Icon, and every Animator and ParticleSystem of the message.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Animator;
class GameObject;
class ParticleSystem;
class TextRenderer;

class CustomerFeedbackMessage : public Component {
public:
    // The count-up waits for the message to have floated in.
    static constexpr double CountDelay = 1.05;
    static constexpr float CountShare = 0.3f;  // of animationDuration

    float animationDuration = 2.0f;
    Handle<TextRenderer> messageText;
    Handle<GameObject> icon;
    float iconGap = 4.0f;
    std::vector<Handle<Animator>> animator;
    std::vector<Handle<ParticleSystem>> startParticleSystem;
    std::string inAnimationStateName = "In";

    void PlayAnimation();
    // Counts from start to target after CountDelay, showing prefix, the whole number and postfix.
    void PlayAmountAnimation(int start, int target, std::string prefix, std::string postfix);
    void SetMessageText(const std::string& text);
    const std::string& MessageText() const { return text_; }
    bool IsCounting() const;

    static void DeclareFields(Fields<CustomerFeedbackMessage>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override { FindDefaultParts(); }

private:
    void FindDefaultParts();
    Routine CountUp(int start, int target, std::string prefix, std::string postfix);
    void PlaceIcon();

    std::string text_;
    RoutineHandle life_;
    RoutineHandle counting_;
};

}  // namespace bellhop
