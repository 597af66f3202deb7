/*
 * Ties each presentation component class to the name under which authored data asks for it, and
 * makes a click sound component the companion of every button.
 */
#include "presentation/PresentationComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "presentation/ButtonSFX.h"
#include "presentation/CameraPanZoom.h"
#include "presentation/CustomerFeedbackMessage.h"
#include "presentation/EffectsManager.h"
#include "presentation/FillSprite.h"
#include "presentation/GreenIndicator.h"
#include "presentation/RoomArrowAnimation.h"
#include "presentation/SingleTimer.h"
#include "presentation/Smile.h"
#include "presentation/SmileAnim.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteSwitcher.h"
#include "presentation/ThoughtBubble.h"
#include "presentation/Timer.h"
#include "presentation/TimerAnimation.h"

namespace bellhop {

// The strings are the component names used in authored data, so renaming one here also means
// changing the data that uses it. Class and string are paired by hand, and a wrong pair would
// still compile.
void RegisterPresentationComponents() {
    ComponentRegistry::Register<FillSprite>("FillSprite");
    ComponentRegistry::Register<SpriteSwitcher>("SpriteSwitcher");
    ComponentRegistry::Register<TimerAnimation>("TimerAnimation");
    ComponentRegistry::Register<Timer>("Timer");
    ComponentRegistry::Register<SingleTimer>("SingleTimer");
    ComponentRegistry::Register<Smile>("Smile");
    ComponentRegistry::Register<SmileAnim>("SmileAnim");
    ComponentRegistry::Register<CustomerFeedbackMessage>("CustomerFeedbackMessage");
    ComponentRegistry::Register<GreenIndicator>("GreenIndicator");
    ComponentRegistry::Register<RoomArrowAnimation>("RoomArrowAnimation");
    ComponentRegistry::Register<EffectsManager>("EffectsManager");
    ComponentRegistry::Register<ThoughtBubble>("ThoughtBubble");
    ComponentRegistry::Register<CameraPanZoom>("CameraPanZoom");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    // The companion rule below finds this component by the same string, so the two have to change
    // together.
    ComponentRegistry::Register<ButtonSFX>("ButtonSFX");
    // Every button clicks: one made by code or authored without a sound gets the default.
    ComponentRegistry::AddCompanion<Button>("ButtonSFX");
}

}  // namespace bellhop
