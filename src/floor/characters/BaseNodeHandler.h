#pragma once
// What a character does at one kind of station. A character keeps one
// handler per station kind and calls it when it sets out for such a station,
// when it turns toward one on some walk, and when it arrives; the arrival
// result is the number of seconds before its next queued walk starts.
// Shared by the guests, the waiter and the receptionist (T is their class).
// Handlers are written inline on the character's template as kinds
// ({"kind": "<class>", ...fields}) and declare their fields like records.
#include <nlohmann/json_fwd.hpp>

namespace bellhop {

class BaseNode;
template <typename T>
class Fields;
class Component;
class LoadContext;

template <typename T>
class BaseNodeHandler {
public:
    virtual ~BaseNodeHandler() = default;

    // The character owns its handlers, so this never outlives it.
    T* characterController = nullptr;

    // Virtual operations, in slot order.
    virtual void Init(T* character) { characterController = character; }
    virtual float OnNode(BaseNode* baseNode) {
        (void)baseNode;
        return 0.0f;
    }
    virtual void OnNodeSet(BaseNode* baseNode) { (void)baseNode; }
    virtual void OnNodeChange(BaseNode* baseNode) { (void)baseNode; }
    virtual void StopWorking() {}
    virtual void OnGamePause() {}
    virtual void OnGameRestart() {}
    virtual void Reset() {}
};

}  // namespace bellhop
