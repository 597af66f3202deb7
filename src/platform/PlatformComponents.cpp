/*
 * Hands the engine's world and interface component types to ComponentRegistry, each paired with a
 * string name. Nothing here runs by itself: the registrations happen when
 * RegisterPlatformComponents is called, so that call has to come before anything that depends on
 * them. A new component needs its header included above and one more line in the function.
 */
#include "platform/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bellhop {

void RegisterPlatformComponents() {
    // World drawing and pointer targets.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    // Interface.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    // The string is separate from the C++ type name, so renaming the class leaves the registered
    // name as it was until the string is changed too.
    ComponentRegistry::Register<SolidRect>("SolidRect");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Stepper>("Stepper");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<EventSystem>("EventSystem");
}

}  // namespace bellhop
