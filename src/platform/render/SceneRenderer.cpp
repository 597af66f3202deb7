/*
 * Builds one frame's draw list in painting order. World renderers are gathered from the object
 * tree, sorted by key, asked for their commands and culled against the screen; canvases follow in
 * their own order, so the interface lands on top. Commands are appended and never reordered
 * afterwards, so the order of the calls is the order of drawing.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfaceTree.h"

namespace bellhop {
namespace {

void CollectRenderers(GameObject* object, std::vector<Renderer*>& out) {
    // Returning here drops the whole subtree, so children of an inactive object are not visited
    // and need no check of their ancestors.
    if (!object->ActiveSelf() || object->IsDestroyQueued()) return;
    for (Renderer* renderer : object->GetComponents<Renderer>()) {
        if (renderer->Enabled()) out.push_back(renderer);
    }
    for (GameObject* child : object->Children()) CollectRenderers(child, out);
}

bool Overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void CollectWorld(World& world, const CameraView& view, DrawList& list) {
    std::vector<Renderer*> renderers;
    for (GameObject* root : world.RootObjects()) CollectRenderers(root, renderers);
    std::vector<std::pair<SortKey, Renderer*>> sorted;
    sorted.reserve(renderers.size());
    // Keys are built once up front, because Key() walks the ancestors and allocates, which would
    // be costly inside the sort's comparisons.
    for (Renderer* renderer : renderers) sorted.emplace_back(renderer->Key(), renderer);
    // A key ends with the renderer's creation serial, which settles equal layers and orders.
    // Without it std::sort, which is not stable, could swap such sprites between frames.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const Rect screen{0.0f, 0.0f, view.screenSize.x, view.screenSize.y};
    std::vector<DrawCommand> commands;
    for (const auto& [key, renderer] : sorted) {
        // The buffer is reused across renderers. Each one's commands stay together in the order it
        // emitted them, since sorting is per renderer.
        commands.clear();
        renderer->Draw(view, commands);
        for (DrawCommand& command : commands) {
            // Tests the rotated bounding box, so a turned sprite whose corner reaches the screen
            // is kept.
            if (!Overlaps(CommandBounds(command), screen)) continue;  // off screen
            list.commands.push_back(std::move(command));
        }
    }
}

void CollectCanvas(World& world, Canvas& canvas, DrawList& list) {
    std::vector<DrawCommand> commands;
    WalkInterface(canvas, [&](const InterfaceElement& element) {
        if (!element.visible) return;
        GraphicContext context;
        context.rect = element.screenRect;
        context.pixelScale = element.pixelScale;
        context.flipX = element.flipX;
        context.flipY = element.flipY;
        context.alpha = element.alpha;
        context.world = &world;
        commands.clear();
        element.graphic->Draw(context, commands);
        for (DrawCommand& command : commands) {
            if (element.clip) {
                if (element.clip->width <= 0.0f || element.clip->height <= 0.0f) continue;  // fully masked
                // A graphic may set a clip of its own; the intersection keeps it within its mask
                // as well.
                command.clip = command.clip ? IntersectRects(*command.clip, *element.clip) : *element.clip;
            }
            list.commands.push_back(std::move(command));
        }
    });
}

}  // namespace

void CollectDrawList(World& world, DrawList& list) {
    list.Clear();
    list.screenSize = world.ScreenSize();
    CameraView view = Camera::MainView(world);
    // The main camera may belong to another world, whose background must not colour this list.
    if (Camera* camera = Camera::Main(); camera && &camera->GetWorld() == &world) {
        list.clearColor = camera->backgroundColor;
    }
    CollectWorld(world, view, list);
    for (Canvas* canvas : Canvas::InDrawOrder(world)) CollectCanvas(world, *canvas, list);
}

}  // namespace bellhop
