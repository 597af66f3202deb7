#pragma once
// Turns the world into a draw list: world sprites through the camera, then
// the interface canvases on top.
namespace bellhop {

class World;
struct DrawList;

void CollectDrawList(World& world, DrawList& list);

}  // namespace bellhop
