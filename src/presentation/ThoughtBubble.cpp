/*
 * Shows a picture in a bubble that pops, holds, fades and then switches its own object off. Show
 * resolves the key to an art path, stops the routine still playing and starts Play, which drives
 * size and opacity through Apply; Hide cuts the same routine short. Both endings put scale and
 * alpha back to rest before the object goes inactive. The picture table is shared by all bubbles,
 * so RegisterPicture affects later lookups for any of them.
 */
#include "presentation/ThoughtBubble.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "core/RenderConstant.h"
#include "floor/stations/ItemRenderHelper.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {
namespace {

std::map<std::string, std::string, std::less<>>& Pictures() {
    static std::map<std::string, std::string, std::less<>> pictures{
        {std::string(RenderConstant::KEY_RENDER), "art/icons/goal_key.svg"},
        {std::string(RenderConstant::MONEY_RENDER), "art/icons/coin.svg"},
        {std::string(RenderConstant::NO_ROOM_RENDER), "art/icons/constraint_no_room.svg"},
        {std::string(RenderConstant::FULL_HAND_RENDER), "art/icons/close.svg"},
        {std::string(RenderConstant::GEAR_RENDER), "art/icons/booster_gear.svg"},
        {std::string(RenderConstant::TAXI_RENDER), "art/stations/taxi.svg"},
        {"RoomA", "art/icons/goal_room_key.svg"},
        {"RoomB", "art/icons/goal_room_key.svg"},
        {"RoomC", "art/icons/goal_room_key.svg"},
    };
    return pictures;
}

// The share is clamped, so the result stays between the two ends even if a step passes 1.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

std::string ThoughtBubble::PicturePath(std::string_view key, const ItemRenderHelper* hotelPictures) {
    if (key.empty()) return {};
    // The hotel's own pictures first: named ones, then the item at its current level.
    if (hotelPictures != nullptr) {
        const std::string name(key);
        if (auto named = hotelPictures->GetRender(name)) return *named;
        if (auto item = hotelPictures->GetItemRender(name)) return *item;
    }
    auto it = Pictures().find(key);
    if (it != Pictures().end()) return it->second;
    std::string file(key);
    // The unsigned char parameter matters: passing a negative char to tolower is undefined.
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    return "art/items/" + file + ".svg";
}

void ThoughtBubble::RegisterPicture(std::string_view key, std::string path) {
    Pictures()[std::string(key)] = std::move(path);
}

void ThoughtBubble::Awake() {
    if (!bubble) bubble.Reset(Owner()->GetComponent<SpriteRenderer>());
    if (!picture) {
        if (GameObject* child = Owner()->Find("Picture")) picture.Reset(child->GetComponent<SpriteRenderer>());
    }
}

void ThoughtBubble::Show(std::string_view key) {
    key_ = std::string(key);
    // Read once only, before Play first scales the object; reading it in the middle of a pop would
    // take a shrunken size for the rest size.
    if (!restScaleKnown_) {
        restScale_ = Owner()->transform.localScale;
        restScaleKnown_ = true;
    }
    StopRoutine(playing_);
    playing_ = {};
    Owner()->SetActive(true);
    if (SpriteRenderer* shown = picture.Get()) shown->image = PicturePath(key, Require<ItemRenderHelper>());
    RoutineHandle handle = StartRoutine(Play());
    // Play can finish inside StartRoutine, having cleared playing_ itself; storing the handle then
    // would bring back a finished one.
    if (GetWorld().Routines().IsRunning(handle)) playing_ = handle;
}

void ThoughtBubble::Hide() {
    StopRoutine(playing_);
    playing_ = {};
    Apply(1.0f, 1.0f);
    Owner()->SetActive(false);
}

bool ThoughtBubble::IsShown() const { return Owner()->ActiveSelf(); }

void ThoughtBubble::Apply(float scale, float alpha) {
    // A factor on the rest scale: 1.5 on a rest scale of 2 gives 3.
    Owner()->transform.localScale = {restScale_.x * scale, restScale_.y * scale};
    if (SpriteRenderer* shape = bubble.Get()) shape->color.a = alpha;
    if (SpriteRenderer* shown = picture.Get()) shown->color.a = alpha;
}

Routine ThoughtBubble::Play() {
    auto pop = [this](float t) { Apply(t, 1.0f); };
    co_await Tween(popSeconds, RoutineClock::Game, pop);
    co_await Seconds(holdSeconds);
    // Halfway through, with fadeScale 1.5, the bubble is at 1.25 times its rest size and alpha
    // 0.5.
    auto fade = [this](float t) { Apply(Lerp(1.0f, fadeScale, t), Lerp(1.0f, 0.0f, t)); };
    co_await Tween(fadeSeconds, RoutineClock::Game, fade);
    // Cleanup comes before the switch-off, so that the next Show starts from an empty handle and a
    // full-size, opaque bubble.
    playing_ = {};
    Apply(1.0f, 1.0f);
    // Last step: hiding stops this routine.
    Owner()->SetActive(false);
}

void ThoughtBubble::DeclareFields(Fields<ThoughtBubble>& fields) {
    fields.Base<Component>()
        .Ref("bubble", &ThoughtBubble::bubble)
        .Ref("picture", &ThoughtBubble::picture)
        .Value("popSeconds", &ThoughtBubble::popSeconds)
        .Value("holdSeconds", &ThoughtBubble::holdSeconds)
        .Value("fadeSeconds", &ThoughtBubble::fadeSeconds)
        .Value("fadeScale", &ThoughtBubble::fadeScale)
        .Describe("size reached while fading");
}

}  // namespace bellhop
